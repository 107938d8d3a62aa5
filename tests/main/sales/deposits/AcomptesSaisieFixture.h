#pragma once
// The deposits of an invoice reached from its entry screen: a stored invoice of the customer
// CL00001 asking for a deposit, the customer's deposits, and what is stored of them.

#include "SaisieFixture.h"

#include "MFactures_AC.h"

struct AcomptesSaisie : Saisie {
    static inline const QString Facture = QStringLiteral("FA-2026-1");

    void SetUp() override
    {
        Saisie::SetUp();
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    }

    // The invoice, one line of 600.00, asking for that deposit.
    void facture(double Acompte, const ParametresSql& Entete = {})
    {
        ParametresSql entete = {{QStringLiteral("DF_ACOMPTE"), Acompte}, {QStringLiteral("COD_CIV"), QStringLiteral("PP")},
            {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")}, {QStringLiteral("DF_REF"), QStringLiteral("Travaux")}};
        remplacer(entete, Entete);
        document(Facture, QStringLiteral("FA"), {{1, 600, 600}}, entete);
    }
    // A deposit of the customer made the way given ("M" for the customer alone, "A" for an
    // invoice), attached to that invoice (NumTempo: to none).
    void acompte(const QString& Num, const char* Creation, const QString& Attachee, double Montant, const char* Reglee = "F")
    {
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), Montant}, {QStringLiteral("DF_MONTANT_HT"), Montant},
                {QStringLiteral("DF_MONTANT_TVA"), 0.0}, {QStringLiteral("CREATION"), QString::fromLatin1(Creation)},
                {QStringLiteral("DF_FACT_ASS"), Attachee}, {QStringLiteral("DF_VALIDE"), QStringLiteral("F")},
                {QStringLiteral("DF_REGLEE"), QString::fromLatin1(Reglee)}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}});
    }
    // The invoice's entry screen, for the action, then closed.
    void saisie(ModalAction Action)
    {
        ouvrir(QStringLiteral("FA"));
        ouvrirDocument(Facture, [Action](QWidget* f) {
            Action(f);
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        ExpectModalStepsDone();
    }
    QString attachee(const QString& Num)
    {
        return valeur(QStringLiteral("SELECT DF_FACT_ASS FROM FACTACT WHERE DF_NUM = :N"), {{QStringLiteral("N"), Num}}).toString();
    }
    long long acompteStocke() { return cents(valeur(QStringLiteral("SELECT DF_ACOMPTE FROM FACTDEV WHERE DF_NUM = 'FA-2026-1'")).toDouble()); }
    long long acompteEntete() const { return cents(MdFactures->TblFactures.FieldByName(QStringLiteral("DF_ACOMPTE")).AsFloat()); }
};
