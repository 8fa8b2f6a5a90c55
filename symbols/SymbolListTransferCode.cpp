// CSymbolListTransferDlg: the service's product codes and the program's symbol ids.
#include "symbols/SymbolListTransferDlg.h"

int CSymbolListTransferDlg::TransSymbolList(CString, CString& strProducts) { strProducts.Empty(); return 1; }
int CSymbolListTransferDlg::TransSymbol2Stock(int, const CString&, const CString&, CString&) { return 0; }
int CSymbolListTransferDlg::TransSymbol2Futopt(int, const CString&, CString&) { return 0; }
int CSymbolListTransferDlg::TransSymbol2FutSpread(int, const CString&, CString&) { return 0; }
int CSymbolListTransferDlg::TransSymbol2FutSpeical(int, const CString&, CString&) { return 0; }
int CSymbolListTransferDlg::TransSymbol2Other(int, const CString&, CString&) { return 1; }
void CSymbolListTransferDlg::ReadStockProduct(const IXMLDOMNodePtr&, CString& strID) { strID.Empty(); }
void CSymbolListTransferDlg::ReadFutoptProduct(const IXMLDOMNodePtr&, CString& strID) { strID.Empty(); }
void CSymbolListTransferDlg::ReadOtherProduct(const IXMLDOMNodePtr&, CString& strID) { strID.Empty(); }
int CSymbolListTransferDlg::GetFutoptSymbol(const CString&, const CString&, const CString&, const CString&,
                                            const CString&, CString&) { return 0; }
int CSymbolListTransferDlg::GetSpreadSymbol(const CString&, const CString&, const CString&, CString&) { return 0; }
int CSymbolListTransferDlg::GetContinuousSymbol(const CString&, const CString&, CString&) { return 0; }
int CSymbolListTransferDlg::FindCurrentFuturesID(const CString&, CString&) { return 0; }
int CSymbolListTransferDlg::TransFuturesRoot(const CString&, const CString&, CString&, CString&, int) { return 0; }
int CSymbolListTransferDlg::TransOptionRoot(const CString&, const CString&, CString&, CString&, int) { return 0; }
int CSymbolListTransferDlg::PadText(const CString&, CString&, int, char, BOOL) { return 0; }
