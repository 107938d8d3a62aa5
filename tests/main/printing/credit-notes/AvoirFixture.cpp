/*
 * Puts an ordinary credit note and its two refunds in the tables, then opens it for the member
 * under test. SetUp inserts the rows once the base fixture stands, and ouvrirAvoir must run before
 * a member is built, because it opens the datasets that member is given. The global TypeDFCourant
 * is shared with the printing code.
 */
#include "AvoirFixture.h"

#include "Globales.h"
#include "TotauxDocument.h"

void Avoir::SetUp()
{
    Edition::SetUp();
    if (HasFatalFailure())
        return;
    facture(NumAvoir, QStringLiteral("AV"), {{1, 100, 120}},
        {{QStringLiteral("DF_DATE"), QDateTime(DateAvoir, QTime())}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_REF"), QStringLiteral("Retour")}});
    remboursement(Numero, 30, 6);
    // The second refund names another invoice but the same credit note: 36.00 + 12.00 = 48.00
    // refunded out of 120.00.
    remboursement(QStringLiteral("FA-2024-00002"), 10, 2);
}

void Avoir::remboursement(const QString& Facture, double Montant, double TVA)
{
    inserer(QStringLiteral("CLI_AVOIR"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), Facture}, {QStringLiteral("DF_AVOIR"), NumAvoir},
            {QStringLiteral("MNT_AVOIR"), 120.0}, {QStringLiteral("MNT_REMBOURSE"), Montant}, {QStringLiteral("DF_RBT"), QStringLiteral("T")},
            {QStringLiteral("MNT_AVOIR_TVA"), 20.0}, {QStringLiteral("MNT_REMBOURSE_TVA"), TVA}});
}

void Avoir::ouvrirAvoir(const QString& Num)
{
    ouvrirDocument(Num, QStringLiteral("AV"));
    if (HasFatalFailure())
        return;
    // The kind is set before the lines are filled, and neither happens if the opening failed.
    TypeDFCourant = QStringLiteral("AV");
    md->RemplirLignesEdition();
}
