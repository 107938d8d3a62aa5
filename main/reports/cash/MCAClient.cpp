/*
 * Fills two in-memory datasets, turnover by customer and by payment mode, from grouped queries
 * declared once in the constructor. Each calculation reopens its own queries with the period,
 * reads the period's total, then empties its dataset and copies the rows in the order the query
 * gives them. The two calculations can run in either order; they share only QrTotal, which each
 * reopens with its own dates before reading it. The sums and that total use the same receipt
 * condition, so the shares have a common base.
 */
#include "MCAClient.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <QHash>

using namespace donnees;

namespace {

// Any query taking this condition must alias RECETTE as R. The cast drops the time of day, so
// receipts of the last day count whatever their hour.
const QString RecettesCA = QStringLiteral("Cast(R.RC_DATE As Date) Between :DATE_DEB And :DATE_FIN And R.RC_TYP_REC Not In ('GAINSDIV', 'PERTE')");
const QString FormatPourcentage = QStringLiteral("##0.00%;-##0.00%;0.00%");

double TotalPeriode(TSQuery& Total, const QDate& Debut, const QDate& Fin)
{
    // A Sum without Group By returns one row even when no receipt matches, so the field is read
    // without testing for the end.
    Rouvrir(Total, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
    return Champ(Total, "MONTANT").AsFloat();
}

} // namespace

double Pourcentage(double Montant, double Total)
{
    // The zero test avoids a division by zero in a period without receipts. Shares are rounded one
    // by one and may not add up to 100: three customers at 1 out of 3 each get 33.33, 99.99
    // together.
    return Total == 0 ? 0 : arrondi(Montant * 100 / Total, 2);
}

TMdCAClient::TMdCAClient(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdCAClient"));
    // The counts of invoices come apart: joined to the receipts' groups, the engine would count
    // them again for each customer.
    DeclarerLecture(QrCAClient, QStringLiteral("QrCAClient"),
        QStringLiteral("Select G.CODE, C.CLI_RAISOC, G.MONTANT, G.MONTANT_HT, G.MONTANT_TVA From ("
                       "Select R.RC_CLI_CODE As CODE, Sum(R.RC_MONTANT) As MONTANT, Sum(R.RC_MONTANT_HT) As MONTANT_HT, "
                       "Sum(R.RC_MONTANT_TVA) As MONTANT_TVA From RECETTE R Where %1 Group By R.RC_CLI_CODE) G "
                       "Left Join CLIENT C On C.CLI_CODE = G.CODE Order By G.MONTANT Desc")
            .arg(RecettesCA));
    DeclarerLecture(QrFactures, QStringLiteral("QrFactures"),
        QStringLiteral("Select CLI_CODE, Count(*) As NB From FACTDEV Where DF_TYPE = 'FA' And Cast(DF_DATE As Date) Between :DATE_DEB And :DATE_FIN "
                       "Group By CLI_CODE"));
    // Count(*) counts receipt rows here, whereas the customers' NB_FACT counts invoices; the two
    // columns are not comparable.
    DeclarerLecture(QrCAModPai, QStringLiteral("QrCAModPai"),
        QStringLiteral("Select R.RC_PAIEMENT As CODE, T.LIBELLE, Sum(R.RC_MONTANT) As MONTANT, Count(*) As NB_FACT From RECETTE R "
                       "Join TYPE_PAIEMENT T On T.CODE = R.RC_PAIEMENT Where %1 Group By 1, 2 Order By 3 Desc")
            .arg(RecettesCA));
    DeclarerLecture(
        QrTotal, QStringLiteral("QrTotal"), QStringLiteral("Select Sum(R.RC_MONTANT) As MONTANT From RECETTE R Where %1").arg(RecettesCA));

    CdsCAClient.setObjectName(QStringLiteral("CdsCAClient"));
    DeclarerChamps(CdsCAClient,
        {{"LIBELLE", ftString, 60}, {"MONTANT", ftFloat}, {"MONTANT_HT", ftFloat}, {"MONTANT_TVA", ftFloat}, {"POURCENTAGE", ftFloat},
            {"NB_FACT", ftInteger}});
    CdsCAModPai.setObjectName(QStringLiteral("CdsCAModPai"));
    DeclarerChamps(CdsCAModPai, {{"LIBELLE", ftString, 60}, {"MONTANT", ftFloat}, {"POURCENTAGE", ftFloat}, {"NB_FACT", ftInteger}});
    for (TClientDataSet* lignes : {&CdsCAClient, &CdsCAModPai}) {
        // The payment mode dataset has no MONTANT_HT or MONTANT_TVA field, so these are looked up
        // with FindField and skipped when absent; POURCENTAGE exists in both and can be required.
        for (const char* montant : {"MONTANT", "MONTANT_HT", "MONTANT_TVA"})
            if (TField* f = lignes->FindField(QString::fromLatin1(montant)))
                FormaterChamp(*f, FormatMontant, QStringLiteral("0.00"));
        FormaterChamp(lignes->FieldByName(QStringLiteral("POURCENTAGE")), FormatPourcentage, QStringLiteral("0.00"));
    }
}

TMdCAClient::~TMdCAClient() = default;

void TMdCAClient::CalculerClients(const QDate& Debut, const QDate& Fin)
{
    // The invoice counts are loaded into a hash by customer code first, so the loop below needs no
    // query per customer. They follow the invoice date, not the receipt date.
    Rouvrir(QrFactures, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
    QHash<QString, int> factures;
    for (QrFactures.First(); !QrFactures.Eof(); QrFactures.Next())
        factures.insert(Champ(QrFactures, "CLI_CODE").AsString(), Champ(QrFactures, "NB").AsInteger());
    Rouvrir(QrCAClient, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
    const double total = TotalPeriode(QrTotal, Debut, Fin);
    ViderOuCreer(CdsCAClient);
    for (QrCAClient.First(); !QrCAClient.Eof(); QrCAClient.Next()) {
        const double montant = Champ(QrCAClient, "MONTANT").AsFloat();
        CdsCAClient.Append();
        // The outer join keeps receipts whose code has no CLIENT row, so their line still appears
        // under its code and the lines still cover the total.
        Champ(CdsCAClient, "LIBELLE")
            .SetAsString(Champ(QrCAClient, "CODE").AsString() + QStringLiteral(" - ") + Champ(QrCAClient, "CLI_RAISOC").AsString());
        Champ(CdsCAClient, "MONTANT").SetAsFloat(montant);
        Champ(CdsCAClient, "MONTANT_HT").SetAsFloat(Champ(QrCAClient, "MONTANT_HT").AsFloat());
        Champ(CdsCAClient, "MONTANT_TVA").SetAsFloat(Champ(QrCAClient, "MONTANT_TVA").AsFloat());
        Champ(CdsCAClient, "POURCENTAGE").SetAsFloat(Pourcentage(montant, total));
        // A customer who paid in the period without being invoiced in it is not in the hash, and
        // value() then gives 0. One invoiced but with no receipt has no line at all.
        Champ(CdsCAClient, "NB_FACT").SetAsInteger(factures.value(Champ(QrCAClient, "CODE").AsString()));
        CdsCAClient.Post();
    }
    CdsCAClient.First();
}

void TMdCAClient::CalculerModes(const QDate& Debut, const QDate& Fin)
{
    Rouvrir(QrCAModPai, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
    // This total also covers receipts whose mode has no TYPE_PAIEMENT row, which the query's join
    // drops. With 100 received, 20 of it under such a code, the modes listed add up to 80 %.
    const double total = TotalPeriode(QrTotal, Debut, Fin);
    ViderOuCreer(CdsCAModPai);
    for (QrCAModPai.First(); !QrCAModPai.Eof(); QrCAModPai.Next()) {
        const double montant = Champ(QrCAModPai, "MONTANT").AsFloat();
        CdsCAModPai.Append();
        Champ(CdsCAModPai, "LIBELLE")
            .SetAsString(Champ(QrCAModPai, "CODE").AsString() + QStringLiteral(" - ") + Champ(QrCAModPai, "LIBELLE").AsString());
        Champ(CdsCAModPai, "MONTANT").SetAsFloat(montant);
        Champ(CdsCAModPai, "POURCENTAGE").SetAsFloat(Pourcentage(montant, total));
        Champ(CdsCAModPai, "NB_FACT").SetAsInteger(Champ(QrCAModPai, "NB_FACT").AsInteger());
        CdsCAModPai.Post();
    }
    CdsCAModPai.First();
}
