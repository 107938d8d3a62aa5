/*
 * Fills a client dataset with the VAT lines of a period, summed by account and posting nature. The
 * constructor declares the fields and two queries that differ in the date column they filter on.
 * CalculRapport picks one of them by the VAT basis, runs it on the header's dates and copies its
 * sums line by line, ready for display through the fields' own text handlers.
 */
#include "MRapportTauxTVA.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <cmath>

namespace {

// A column name cannot be a bound parameter, so Date is pasted into the text and must stay a
// literal of the code; the period's bounds are bound at each opening.
QString SqlCalculRapport(const char* Date)
{
    return QStringLiteral("SELECT T.CODE_COMPTE, T.NATURE, SUM(T.MONTANT_DEBIT) AS DEBIT, SUM(T.MONTANT_CREDIT) AS CREDIT, SUM(T.BASE_HT) AS BASE_HT "
                          "FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE C ON T.CODE_COMPTE = C.NUMERO "
                          "WHERE C.TYPE_COMPTE_DETAILLE = 'TVA due' AND T.DF_NUM NOT IN ('CLOTURE', 'TVA-CA3', 'TVA-CA12') "
                          "AND T.%1 BETWEEN :DATE_DEBUT AND :DATE_FIN GROUP BY T.CODE_COMPTE, T.NATURE")
        .arg(QLatin1StringView(Date));
}

} // namespace

TMdRapportTauxTVA::TMdRapportTauxTVA(QObject* owner)
    : TMdRapportPeriode(QStringLiteral("MdRapportTauxTVA"), QString(), owner, PeriodeTrimestreCourant)
{
    CdsRapportTauxTVA.setObjectName(QStringLiteral("CdsRapportTauxTVA"));
    DeclarerChamps(CdsRapportTauxTVA, {{"DF_TVA_LIB", ftString, 100}, {"BASE_HT", ftFloat}, {"MONTANT_TVA", ftFloat}});
    for (const char* montant : {"BASE_HT", "MONTANT_TVA"})
        donnees::Champ(CdsRapportTauxTVA, montant).OnGetText
            = [](TField& Sender, QString& Texte, bool) { Texte = Sender.IsNull() ? QString() : TexteMontant(Sender.AsFloat()); };
    DeclarerLecture(QrCalculRapport, QStringLiteral("QrCalculRapport"), SqlCalculRapport("DATE_PIECE"));
    DeclarerLecture(QrCalculRapportE, QStringLiteral("QrCalculRapportE"), SqlCalculRapport("DATE_ECHEANCE"));
    DeclarerRequetesDetail();
    MdRapportTauxTVA = this;
}

TMdRapportTauxTVA::~TMdRapportTauxTVA()
{
    // Another instance may have taken the global over since, and its pointer must survive this
    // destruction.
    if (MdRapportTauxTVA == this)
        MdRapportTauxTVA = nullptr;
}

void TMdRapportTauxTVA::CalculRapport()
{
    // An open dataset is emptied rather than created again, so a second call does not add its
    // lines to those of the first.
    if (CdsRapportTauxTVA.Active())
        CdsRapportTauxTVA.EmptyDataSet();
    else
        CdsRapportTauxTVA.CreateDataSet();
    const QString gestion = ParamGeneraux->WGestionTVA();
    // "D" filters on DATE_PIECE and "E" on DATE_ECHEANCE; with another value the dataset stays
    // open and empty.
    TSQuery* requete = gestion == QStringLiteral("D") ? &QrCalculRapport : gestion == QStringLiteral("E") ? &QrCalculRapportE : nullptr;
    if (!requete)
        return;
    donnees::Rouvrir(*requete, {{"DATE_DEBUT", DateDebut()}, {"DATE_FIN", DateFin()}});
    for (requete->First(); !requete->Eof(); requete->Next()) {
        CdsRapportTauxTVA.Append();
        donnees::Champ(CdsRapportTauxTVA, "DF_TVA_LIB").SetAsString(donnees::Champ(*requete, "NATURE").AsString());
        donnees::Champ(CdsRapportTauxTVA, "BASE_HT").SetAsFloat(donnees::Champ(*requete, "BASE_HT").AsFloat());
        // Rounded to cents, then stripped of its sign: debit 20 and credit 120.50 give -100.50,
        // stored as 100.50. BASE_HT is copied with the sign it has.
        const double montant = arrondi(donnees::Champ(*requete, "DEBIT").AsFloat() - donnees::Champ(*requete, "CREDIT").AsFloat(), 2);
        donnees::Champ(CdsRapportTauxTVA, "MONTANT_TVA").SetAsFloat(std::fabs(montant));
        CdsRapportTauxTVA.Post();
    }
    CdsRapportTauxTVA.First();
}
