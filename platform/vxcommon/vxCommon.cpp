// The message box and modal-run hook of the common library, and the scripted user.
#include "vxcommon/vxCommon.h"

#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/WindowManager.h"

#include <cstdio>

namespace vx {

// The low bits of the type choose the row and the default-button bits the column: MB_YESNO with
// MB_DEFBUTTON2 gives row 4, column 1, so IDNO. A type beyond the table gives IDOK.
int DefaultBoxButton(UINT type) {
    static const int kButtons[][3] = {
        {IDOK, 0, 0},                  // MB_OK
        {IDOK, IDCANCEL, 0},           // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},  // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},       // MB_YESNOCANCEL
        {IDYES, IDNO, 0},              // MB_YESNO
        {IDRETRY, IDCANCEL, 0},        // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
    };
    UINT kind = type & MB_TYPEMASK;
    if (kind >= sizeof kButtons / sizeof kButtons[0]) return IDOK;
    UINT def = (type & MB_DEFMASK) >> 8;
    // A default button the box does not have falls back to the first: MB_OKCANCEL with
    // MB_DEFBUTTON3 gives IDOK.
    if (def > 2 || kButtons[kind][def] == 0) def = 0;
    return kButtons[kind][def];
}

int AffirmativeBoxButton(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_ABORTRETRYIGNORE:
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

namespace detail {
namespace {
CWnd* g_modalOwner = nullptr;
}
void NoteModalOwner(CWnd* owner) { g_modalOwner = owner; }
}  // namespace detail

namespace {

// The innermost live script, or null; the outer ones hang from it through m_previous.
UiScript*& CurrentScript() {
    static UiScript* s = nullptr;
    return s;
}

void OnModalStart(HWND dlg) {
    if (UiScript* s = UiScript::Current()) {
        s->RunDialog(dlg);
        return;
    }
    std::printf("[dialog] %s: no one to answer, cancelled\n", GetWindowTextUtf8(dlg).c_str());
    std::fflush(stdout);
    // With no script the dialog would wait for input, so it is ended at once.
    EndDialog(dlg, IDCANCEL);
}

// Every modal run of the process asks the script (or the host default) once it is up.
const bool g_hookInstalled = [] {
    // Set as a side effect of initialising the constant, so no caller has to install the hook.
    SetModalHook(&OnModalStart);
    return true;
}();

}  // namespace

// Scripts nest: the newest answers until it is destroyed, then the one before it takes over.
UiScript::UiScript() : m_previous(CurrentScript()) { CurrentScript() = this; }

UiScript::~UiScript() {
    if (CurrentScript() == this) CurrentScript() = m_previous;
}

UiScript* UiScript::Current() { return CurrentScript(); }

UiScript& UiScript::Answer(int button) {
    // Queued answers are used up in order, one for each box that no rule matches.
    m_answers.push_back(button);
    return *this;
}

UiScript& UiScript::AnswerWhen(std::string utf8Fragment, int button) {
    // Rules stay for the script's lifetime and are tried in the order added; the first match wins.
    m_rules.push_back(Rule{std::move(utf8Fragment), button});
    return *this;
}

UiScript& UiScript::OnDialog(std::function<void(HWND)> action) {
    m_dialogActions.push_back(std::move(action));
    return *this;
}

UiScript& UiScript::AffirmAll() {
    m_affirm = true;
    return *this;
}

UiScript& UiScript::OnEveryDialog(std::function<void(HWND)> action) {
    // Replaces an earlier action, unlike OnDialog, which queues them.
    m_everyDialog = std::move(action);
    return *this;
}

UiScript& UiScript::WhileShown(std::string utf8Fragment, std::function<void()> action) {
    m_whileShown.emplace_back(std::move(utf8Fragment), std::move(action));
    return *this;
}

std::vector<std::string> UiScript::BoxTexts() const {
    std::vector<std::string> texts;
    for (auto& b : m_boxes) texts.push_back(b.utf8);
    return texts;
}

// Settles a box in a fixed order: the WhileShown actions run, then a rule, the answer queue,
// AffirmAll and at last the default button are tried. Only the default counts as unanswered.
// Fragments are compared with the UTF-8 text, and a null text counts as empty.
int UiScript::ShowBox(HWND owner, LPCSTR text, UINT type, LPCSTR caption) {
    ShownBox box{owner, type, text ? text : "", big5::ToUtf8(text ? text : ""), caption ? caption : "", 0};
    // Each matching action runs before the answer is chosen, so it can still queue one for this
    // very box.
    for (auto& [fragment, action] : m_whileShown)
        if (box.utf8.find(fragment) != std::string::npos && action) action();
    bool answered = false;
    for (auto& r : m_rules) {
        if (box.utf8.find(r.fragment) != std::string::npos) {
            box.answer = r.button;
            answered = true;
            break;
        }
    }
    // Reached only when no rule matched, so a rule leaves the queue untouched for later boxes.
    if (!answered && !m_answers.empty()) {
        box.answer = m_answers.front();
        m_answers.pop_front();
        answered = true;
    }
    if (!answered && m_affirm) {
        box.answer = AffirmativeBoxButton(type);
        answered = true;
    }
    if (!answered) {
        box.answer = DefaultBoxButton(type);
        ++m_unanswered;
    }
    // Recorded once answered: during a WhileShown action Boxes() does not yet hold this box, and a
    // box raised by that action is listed before it.
    m_boxes.push_back(box);
    return box.answer;
}

void UiScript::RunDialog(HWND dlg) {
    ShownDialog shown{dlg, GetWindowTextUtf8(dlg), !m_dialogActions.empty() || m_everyDialog};
    // Recorded before any action runs, so a dialog opened from within the action is listed after
    // this one.
    m_dialogs.push_back(shown);
    // Queued actions go first; the standing one serves only when the queue is empty.
    if (m_dialogActions.empty() && m_everyDialog) {
        auto every = m_everyDialog;  // the action may end a nested script's dialogs too
        every(dlg);
        return;
    }
    if (m_dialogActions.empty()) {
        ++m_unanswered;
        EndDialog(dlg, IDCANCEL);
        return;
    }
    auto action = std::move(m_dialogActions.front());
    // Taken off the queue before it runs, so a dialog that the action opens gets the next entry
    // and not this one again.
    m_dialogActions.pop_front();
    action(dlg);
}

void PressButton(HWND dlg, int id) {
    HWND button = GetDlgItem(dlg, id);
    // Sent, not posted, so the dialog has handled the command by the time this returns.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0 /* BN_CLICKED */),
                 reinterpret_cast<LPARAM>(button));
}

}  // namespace vx

namespace {
vx::BoxObserver g_boxObserver = nullptr;
}  // namespace

// Holds a single observer; a new one replaces the last, and null turns observing off.
void vx::SetBoxObserver(BoxObserver observer) { g_boxObserver = observer; }

// The observer sees the box first, then the current script answers it. With no script the default
// button is returned and the text printed, so the call does not wait for a user.
int vxShowMessageStr(HWND owner, LPCSTR text, UINT type, LPCSTR caption) {
    if (vx::BoxObserver observe = g_boxObserver) {
        g_boxObserver = nullptr;  // a box the observer itself might raise is not pictured again
        observe(owner, text ? text : "", type, caption);
        // Put back after the call, so an observer set from inside the observer does not last.
        g_boxObserver = observe;
    }
    if (vx::UiScript* s = vx::UiScript::Current()) return s->ShowBox(owner, text, type, caption);
    int answer = vx::DefaultBoxButton(type);
    std::printf("[message box] %s\n", vx::big5::ToUtf8(text ? text : "").c_str());
    std::fflush(stdout);
    return answer;
}
