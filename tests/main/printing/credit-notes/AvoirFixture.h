#pragma once
// The credit notes of Menuiserie Dupont: AV-2024-00001 of 05/03/2024 to Durand SARL, one line of
// 100.00 excluding VAT at 20 %, refunded twice, 30.00 + 6.00 VAT and 10.00 + 2.00 VAT. A test
// builds a member on it as the callers do.

#include "EditionFixture.h"

#include <type_traits>

struct Avoir : Edition {
    static inline const QString NumAvoir = QStringLiteral("AV-2024-00001");
    static inline const QDate DateAvoir = QDate(2024, 3, 5);

    void SetUp() override;

    // A refund of the credit note: its amount and the VAT it holds.
    void remboursement(const QString& Facture, double Montant, double TVA);
    // Opens the credit note as its list does, makes it the kind printed and fills the lines and the
    // breakdown as the entry screen does (the fees added, the breakdown rounded).
    void ouvrirAvoir(const QString& Num = NumAvoir);
    // A member of class T on the open credit note, with the customer when it takes one.
    template <class T> std::unique_ptr<T> avoir(bool NoirEtBlanc = false)
    {
        if constexpr (std::is_constructible_v<T, TDataSet&, TDataSet&, TQuery&, TQuery&, bool>)
            return std::make_unique<T>(md->TblFactures, md->TblFactOpt, md->QrAvoirRbt_Edt, md->QrClient, NoirEtBlanc);
        else
            return std::make_unique<T>(md->TblFactures, md->TblFactOpt, md->QrAvoirRbt_Edt, NoirEtBlanc);
    }
};
