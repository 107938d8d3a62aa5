/*
 * Prepares the customer ACME, its two modules and its documents for the history tests. SetUp
 * inserts the customer before creating the modules; tests then add documents with piece or
 * documentsAcme and run calculer, which leaves the balance in solde. figure and somme read the
 * results back, one from the computed dashboard and the other straight from the database.
 */
#include "HistoriqueFixture.h"

#include "OutilsDonnees.h"

void Historique::SetUp()
{
    Edition::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be checked here before the database is used.
    if (HasFatalFailure())
        return;
    client(Acme, QStringLiteral("ACME"));
    // Its delivery address, which the customer picker reads.
    inserer(QStringLiteral("CLI_ADR"),
        {{QStringLiteral("CLI_CODE"), Acme}, {QStringLiteral("CLI_CP"), QStringLiteral("69001")},
            {QStringLiteral("CLI_VILLE"), QStringLiteral("LYON")}});
    clients = std::make_unique<TMdClient>();
    histo = std::make_unique<TMdHistoriqueClient>(*clients);
}

void Historique::TearDown()
{
    // Reverse order of creation, since histo was built on clients. A test may have released them
    // already; reset on an empty pointer does nothing.
    histo.reset();
    clients.reset();
    Edition::TearDown();
}

void Historique::piece(const QString& Num, const QString& Type, const QDate& Date, double Quantite, double Prix, const ParametresSql& Entete)
{
    ParametresSql entete = {{QStringLiteral("CLI_CODE"), Acme}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("ACME")},
        {QStringLiteral("DF_DATE"), QDateTime(Date, QTime())}, {QStringLiteral("DF_REF"), QStringLiteral("Objet ") + Num}};
    // Comes after the defaults so that a caller's column wins over them.
    remplacer(entete, Entete);
    facture(Num, Type, {{Quantite, Prix, Prix * 1.2}}, entete);
}

void Historique::documentsAcme()
{
    const ParametresSql valide = {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}};
    piece(QStringLiteral("DV-2024-00001"), QStringLiteral("DV"), QDate(2024, 2, 1), 1, 1000);
    piece(QStringLiteral("BC-2024-00001"), QStringLiteral("BC"), QDate(2024, 2, 2), 1, 500);
    piece(QStringLiteral("FA-2024-00011"), QStringLiteral("FA"), QDate(2024, 2, 3), 1, 300);
    piece(QStringLiteral("FA-2024-00012"), QStringLiteral("FA"), QDate(2024, 2, 4), 1, 200, valide);
    piece(QStringLiteral("FA-2024-00013"), QStringLiteral("FA"), QDate(2024, 2, 5), 1, 1000,
        {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_REGLEE"), QDateTime(QDate(2024, 3, 10), QTime())}});
    piece(QStringLiteral("AV-2024-00001"), QStringLiteral("AV"), QDate(2024, 2, 6), 1, 50, valide);
}

void Historique::recette(int Id, const QString& Num, const QString& Type, const QDate& Date, double Ttc, double Tva, const QString& TypeRecette)
{
    // The amount excluding VAT is deduced: 240 with 40 of VAT records 200. The other keys are
    // fixed, so Id must differ between receipts.
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("TYPE_DF"), Type},
            {QStringLiteral("RC_CLI_CODE"), Acme}, {QStringLiteral("RC_MONTANT"), Ttc}, {QStringLiteral("RC_MONTANT_HT"), Ttc - Tva},
            {QStringLiteral("RC_MONTANT_TVA"), Tva}, {QStringLiteral("RC_DATE"), QDateTime(Date, QTime())},
            {QStringLiteral("RC_TYP_REC"), TypeRecette}, {QStringLiteral("DF_NUM"), Num}});
}

bool Historique::calculer(const QDate& Debut, const QDate& Fin, bool NonReglees)
{
    return histo->CalculerTableauBordClient(Acme, QStringLiteral("ACME"), Debut, Fin, NonReglees, solde);
}

QString Historique::figure(const char* Champ) const
{
    return donnees::Champ(clients->CdsTablBord, Champ).DisplayText();
}

long long Historique::somme(const QString& Condition)
{
    // COALESCE gives 0 when no line matches. Condition is appended after an AND, so one containing
    // OR needs its own parentheses to stay limited to ACME.
    return cents(valeur(QStringLiteral("SELECT COALESCE(SUM(L.ART_QTE * L.ART_PU_HT), 0) FROM LIGNE_DF L JOIN FACTDEV F "
                                       "ON F.DF_NUM = L.DF_NUM AND F.DF_TYPE = L.DF_TYPE WHERE F.CLI_CODE = 'C0001' AND ")
        + Condition)
                     .toDouble());
}
