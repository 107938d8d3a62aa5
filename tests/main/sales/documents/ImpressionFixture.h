#pragma once
// The prints of a sales document: the company ACME liable to VAT, its invoices folder, a mail
// program that records what it is handed, the customer CL00001 and its validated invoice
// FA-2024-00001 of 2 × 60.00 excluding VAT at 20 %, with the reference "Travaux".

#include "AppSettings.h"
#include "ImprimanteCourante.h"
#include "ProgrammeFactice.h"
#include "SaisieFixture.h"
#include "UClassesParam.h"

inline const QString Numero = QStringLiteral("FA-2024-00001");

struct Impression : Saisie {
    ProgrammeFactice programmeMail;

    void SetUp() override
    {
        Saisie::SetUp();
        if (HasFatalFailure())
            return;
        Entreprise->SetEntRaisoc(QStringLiteral("ACME"));
        Entreprise->SetEntMail(QStringLiteral("contact@acme.fr"));
        assujetti(QDate(2020, 1, 1));
        Chemins->SetChemFacture(factures());
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammeMail"), programmeMail.chemin());
        client(QStringLiteral("CL00001"), QStringLiteral("Durand SARL"), {{QStringLiteral("COD_CIV"), QStringLiteral("SARL")}});
        facture(Numero);
    }
    void TearDown() override
    {
        RetablirImprimanteParDefaut();
        NombrePagesDocument = 0;
        ImpDuplicata = ImpRelance1 = ImpRelance2 = ImpRelance3 = false;
        Saisie::TearDown();
    }

    QString factures() const { return home.path() + QStringLiteral("/Factures/"); }
    // A document of CL00001 with the reference "Travaux": 2 × 60.00 excluding VAT at 20 %; a
    // validated one unless Entete says otherwise.
    void facture(const QString& Num, const ParametresSql& Entete = {}, const QString& Type = QStringLiteral("FA"), const ParametresSql& Options = {})
    {
        ParametresSql entete = {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")}, {QStringLiteral("COD_CIV"), QStringLiteral("SARL")},
            {QStringLiteral("CIVILITE"), 0}, {QStringLiteral("DF_REF"), QStringLiteral("Travaux")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}};
        remplacer(entete, Entete);
        document(Num, Type, {{2, 60, 72}}, entete, Options);
    }
    void contact(const char* Nom, const QVariant& Mail, const char* EnvoiFacture = "F")
    {
        inserer(QStringLiteral("CONTACT_CLIENT"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("CLI_INTERLOCUTEUR"), QString::fromLatin1(Nom)},
                {QStringLiteral("CLI_MAIL"), Mail}, {QStringLiteral("ENVOI_FACT"), QString::fromLatin1(EnvoiFacture)}});
    }
};
