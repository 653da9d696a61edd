#pragma once

#include "erp/ErpFabrikasi.h"

#include <functional>

namespace erp {

// The ERP kept in the company database itself: orders in TBLSIPAMAS/TBLSIPATRA, dispatch notes
// in TBLFATUIRS/TBLSTHAR, header texts in TBLFATUEK, numbers in TBLBELGENO, price conditions
// in TB_KOSUL. Every document is saved in one transaction (a savepoint when the caller has one
// open), so a failed save leaves nothing behind.
std::unique_ptr<IKernel> gomuluKernelOlustur(const ErpOrtami& ortam);

// Builds the printed form of a saved document; raises ErpHatasi when it does not exist.
reports::Rapor belgeRaporu(db::Connection& c, int tip, const QString& belgeNo, const QString& cariKodu,
                           const QString& firmaUnvan);

// Called while a number is drawn, after the series' counter is raised and before it is read
// back. Empty in the program; a test sets it to make another workstation draw at that moment.
extern std::function<void(const QString& seri)> numaraCekilirken;

} // namespace erp
