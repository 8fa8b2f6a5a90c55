// The product and contract lists of the futures forms, from the stock
// manager's futures tree: the products in the tree's order (those with
// single contracts only, for spreads), each product's contracts (the single
// ones for spreads: the tree also files the exchange's own spreads), the
// texts the lists show, and whether a listed product is still an entry of
// the tree as it stands (a rebuilt tree frees the entries a list was filled
// with). The order bar's futures and spread contexts and the keyboard panels
// fill their lists with these.
#pragma once

#include "win/String.h"

#include <vector>

class CComboBox;
class CStrikeMonth;
class CSymbolInfoFutOpt;

namespace markets {

CString ProductText(const CStrikeMonth* pProduct);
CString ContractId(const CSymbolInfoFutOpt* pRec);
CString ContractText(const CSymbolInfoFutOpt* pRec);  // the month text ("臺股期貨01")

// A product's single contracts in month order.
std::vector<CSymbolInfoFutOpt*> SingleContracts(const CStrikeMonth* pProduct);

// Fills a list with the tree's products (item data the product), only those
// with single contracts when bSingleOnly; *pGeneration gets the tree's
// generation. The item whose text is strKeep, else -1 (also for an empty list).
int FillProductList(CComboBox* pList, int bSingleOnly, const CString& strKeep, unsigned* pGeneration);

// The product of a list entry when it is still an entry of the tree filled
// in that generation; null otherwise.
CStrikeMonth* LiveProduct(void* pItemData, unsigned nGeneration);

}  // namespace markets
