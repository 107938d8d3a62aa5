#pragma once
// The deposit invoices of Menuiserie Dupont: AC-2024-00001 of 20/03/2024, 1 000.00 with 20 % VAT
// (833.33 + 166.67) on the invoice FA-2024-00001 of 15/03/2024 to Durand SARL, unpaid, payable by
// cheque at 30 days. A test builds a member on the deposit as the deposit list does (the invoice
// header, the deposit alone, the customer) and reads what it printed or the PDF it wrote.

#include "EditionAcompte.h"
#include "MentionsFixture.h"
#include "Query.h"

#include <type_traits>

struct Acompte : Mentions {
    static inline const QString NumAcompte = QStringLiteral("AC-2024-00001");
    static inline const QDate DateAcompte = QDate(2024, 3, 20);

    void SetUp() override;

    // Columns of the deposit row.
    void modifierAcompte(const ParametresSql& Colonnes);
    // A receipt line of that amount on the deposit.
    void encaissement(double Montant);
    // A payment code of that family and terms (CHOIX, JOURS).
    void mode(const QString& Code, const QString& Libelle, const QString& Famille, int Choix, int Jours = 0);

    // A member of class T on the deposit, the datasets opened as the deposit list opens them.
    template <class T> std::unique_ptr<T> membreAcompte(bool NoirEtBlanc = false)
    {
        ouvrirAcompte();
        if constexpr (std::is_constructible_v<T, TDataSet&, TDataSet&, TQuery&, bool>)
            return std::make_unique<T>(entete, acompte, clientAcompte, NoirEtBlanc);
        else
            return std::make_unique<T>(entete, acompte, NoirEtBlanc);
    }
    // The member prepared as a preview does.
    template <class T> std::unique_ptr<T> imprimerAcompte(bool NoirEtBlanc = false)
    {
        auto e = membreAcompte<T>(NoirEtBlanc);
        preparer(*e);
        return e;
    }

    TSQuery entete, acompte, clientAcompte;

private:
    void ouvrirAcompte();
};
