// The scripted user of the tests: answers message boxes and acts on modal
// dialogs, and records everything it was shown.
//
//   vx::UiScript ui;                              // installed until it goes out of scope
//   ui.AnswerWhen("確定送出", IDYES);              // any box whose text contains this (UTF-8)
//   ui.Answer(IDNO);                              // the next box not matched by a rule
//   ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });  // the next modal dialog
//   ui.AffirmAll();                               // every other box: Yes, OK or Retry
//   ui.WhileShown("確定送出", [&] { ... });        // acts while such a box is up
//   ui.OnEveryDialog([](HWND dlg) { ... });       // every dialog with no queued action
//   ... run the code ...
//   EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"..."}));
//
// A box that no rule or queued answer covers gets its default button (its
// affirmative one after AffirmAll); a dialog with no queued action is handed to
// the OnEveryDialog action, else cancelled (IDCANCEL). A default button and a
// cancelled dialog are counted in Unanswered().
#pragma once

#include "win/WinApi.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vx {

struct ShownBox {
    HWND owner;
    UINT type;
    std::string text;     // Big5, as shown
    std::string utf8;     // the same, readable
    std::string caption;  // Big5; empty for the default caption
    int answer;
};

struct ShownDialog {
    HWND hwnd;
    std::string titleUtf8;
    bool scripted;
};

class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    UiScript& Answer(int button);
    UiScript& AnswerWhen(std::string utf8Fragment, int button);
    UiScript& OnDialog(std::function<void(HWND)> action);
    UiScript& AffirmAll();
    UiScript& OnEveryDialog(std::function<void(HWND)> action);
    // Runs the action while a box whose text contains the fragment is shown,
    // before it is answered (the clock moving while the user reads it).
    UiScript& WhileShown(std::string utf8Fragment, std::function<void()> action);

    const std::vector<ShownBox>& Boxes() const { return m_boxes; }
    std::vector<std::string> BoxTexts() const;  // UTF-8
    const std::vector<ShownDialog>& Dialogs() const { return m_dialogs; }
    int Unanswered() const { return m_unanswered; }

    static UiScript* Current();

    // Called by the common library.
    int ShowBox(HWND owner, LPCSTR text, UINT type, LPCSTR caption);
    void RunDialog(HWND dlg);

private:
    struct Rule {
        std::string fragment;
        int button;
    };
    std::vector<Rule> m_rules;
    std::vector<std::pair<std::string, std::function<void()>>> m_whileShown;
    std::deque<int> m_answers;
    std::deque<std::function<void(HWND)>> m_dialogActions;
    std::function<void(HWND)> m_everyDialog;
    bool m_affirm = false;
    std::vector<ShownBox> m_boxes;
    std::vector<ShownDialog> m_dialogs;
    int m_unanswered = 0;
    UiScript* m_previous = nullptr;
};

// The button that says yes to a box of this type: Yes, OK or Retry.
int AffirmativeBoxButton(UINT type);

// Presses a dialog's button as a click would: WM_COMMAND (BN_CLICKED, id) with
// the button's window (null when the dialog has no such control).
void PressButton(HWND dlg, int id);

}  // namespace vx
