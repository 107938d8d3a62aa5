#pragma once
// The ground of the journal-entry window: the fiscal year 2025 open and current, a payment mode,
// no question before a cancel, a manual-entry module and, once opened, its window of a new entry,
// shown as the menu shows it.

#include "ComptabiliteFixture.h"
#include "FEcritureJournal.h"
#include "MEcriture.h"

#include <memory>

struct EcrituresFixture : ComptabiliteFixture {
    void SetUp() override;
    void TearDown() override;

    // The window on the module, shown: a new entry (with that preset), or the current header.
    TFrmEcritureJournal& ouvrir(bool ModeSaisie = true, int TypeEcriture = -1);

    TField& ligne(const char* Champ, int n) { return md->Ligne(Champ, n); }
    // A header typed in the window's inputs.
    void entete(const QString& Date = QStringLiteral("10/03/2025"), const QString& Piece = QStringLiteral("P-17"));
    // Line n typed in its controls: the account, the description, the amounts (an empty text
    // leaves the amount alone), then the VAT code chosen by its label.
    void saisir(int n, const QString& Compte, const QString& Debit, const QString& Credit = {}, const QString& TVA = {},
        const QString& Description = QStringLiteral("Achat de papier"));
    // The text of a total label of the window.
    QString total(const char* Label) const;
    // The VAT line of line n in the module, as (account, debit cents, credit cents); empty account
    // when the line has none.
    struct LigneTVA {
        QString Compte;
        qint64 Debit = 0;
        qint64 Credit = 0;
    };
    LigneTVA ligneTVA(int n);
    int compte(const QString& Select, const ParametresSql& Parametres = {}) { return valeur(Select, Parametres).toInt(); }

    std::unique_ptr<TMdEcriture> md;
    std::unique_ptr<TFrmEcritureJournal> fenetre;
};

// Labels of the VAT codes in the lines' lists.
inline const QString Achat20 = QStringLiteral("TAUX NORMAL 20 % (achats)");
inline const QString Vente20 = QStringLiteral("TAUX NORMAL 20 % (ventes)");
inline const QString Achat55 = QStringLiteral("TAUX REDUIT 5,5 % (achats)");
// Names of the accounts the lines use.
inline const QString Fournitures = QStringLiteral("Fournitures administratives");
inline const QString Banque = QStringLiteral("Banque");
inline const QString TVADeductible = QStringLiteral("TVA déductible sur autres biens et services");
