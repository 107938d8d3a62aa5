/*
 * Gathers the period's receipts and expenses in memory, then writes them to CdsDepRec in one pass.
 * Lines without an account go to a vector that keeps their order of arrival; expense details are
 * summed in a map keyed by account. The two totals grow as amounts are read, not from the finished
 * rows. MdBaseFactDev supplies the opening figures and must exist before Calculer is called.
 */
#include "MEdtResultat.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "RecettesNettes.h"

#include <map>
#include <vector>

using namespace donnees;

namespace {

// The marker takes 'F' or 'T', so a receipt enters either the ordinary queries or the outlay
// query, not both.
const QString RecettesImprimees = QStringLiteral("R.RC_TYP_REC Not In ('GAINSDIV', 'PERTE') And R.DF_DEBOURS = '%1'");

struct TLigneResultat {
    QString Libelle, Compte;
    double Depense = 0, Recette = 0;
    QString Achat;
};

} // namespace

TMdEdtResultat::TMdEdtResultat(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdEdtResultat"));
    // The two column names of each call must be of the same kind, both before VAT or both VAT,
    // since the second is subtracted from the first.
    DeclarerLecture(QrRecette, QStringLiteral("QrRecette"),
        SqlRecettesNettes(QStringLiteral("RC_MONTANT_HT"), QStringLiteral("AC_MONTANT_HT"), RecettesImprimees.arg(QLatin1Char('F'))));
    DeclarerLecture(QrRecetteTVA, QStringLiteral("QrRecetteTVA"),
        SqlRecettesNettes(QStringLiteral("RC_MONTANT_TVA"), QStringLiteral("AC_MONTANT_TVA"), RecettesImprimees.arg(QLatin1Char('F'))));
    DeclarerLecture(QrRecetteDebours, QStringLiteral("QrRecetteDebours"),
        SqlRecettesNettes(QStringLiteral("RC_MONTANT_HT"), QStringLiteral("AC_MONTANT_HT"), RecettesImprimees.arg(QLatin1Char('T'))));
    // Every detail line of the period's expenses at once, expense by expense.
    DeclarerLecture(QrAchatDetail, QStringLiteral("QrAchatDetail"),
        QStringLiteral(
            "Select D.COMPTE, D.MONTANT_HT, P.NOM, D.MONTANT_TVA From ACHAT A Join ACHAT_DETAIL D On D.ID_EXERCICE = A.ID_EXERCICE "
            "And D.ID = A.ID Left Outer Join PLAN_COMPTABLE P On D.COMPTE = P.NUMERO "
            "Where Cast(A.AC_DATE As Date) Between :DATE_DEB And :DATE_FIN And A.AC_TYPE_DEP Not In ('AVOIR') Order By A.ID_EXERCICE, A.ID"));
    CdsDepRec.setObjectName(QStringLiteral("CdsDepRec"));
    DeclarerChamps(
        CdsDepRec, {{"LIBELLE", ftString, 100}, {"MNT_DEP", ftFloat}, {"MNT_REC", ftFloat}, {"ACHAT", ftString, 1}, {"CODE_COMPTE", ftString, 10}});
    // The third section of the pattern, used for zero, is an empty literal: a line with an amount
    // on one side leaves the other side blank.
    for (const char* montant : {"MNT_DEP", "MNT_REC"})
        FormaterChamp(CdsDepRec.FieldByName(QString::fromLatin1(montant)), QStringLiteral("### ##0.00;-### ##0.00;''"), QStringLiteral("0.00"));
}

TMdEdtResultat::~TMdEdtResultat() = default;

void TMdEdtResultat::Calculer(const QDate& Debut, const QDate& Fin)
{
    // The totals are members and are only added to below, so without this reset a second
    // calculation would include the first.
    TotalRecettes = TotalDepenses = 0;
    std::vector<TLigneResultat> sansCompte;
    std::map<QString, TLigneResultat> comptes;
    // Adds the line and its amount to the total together, so the receipts listed and TotalRecettes
    // cannot drift apart.
    const auto recette = [&](const QString& Libelle, double Montant) {
        sansCompte.push_back({Libelle, QString(), 0, Montant, QStringLiteral("F")});
        TotalRecettes += Montant;
    };
    if (const double initial = MdBaseFactDev->CAInitial(Debut, Fin); initial > 0)
        recette(QStringLiteral("C.A. initial"), initial);
    // The order of this table is the order of the printed lines. A null caption means the type's
    // own label; the others repeat their caption for each type, so VAT collected on two receipt
    // types gives two "TVA Collectée" lines.
    const std::pair<TSQuery*, const char*> sources[] = {{&QrRecette, nullptr}, {&QrRecetteTVA, "TVA Collectée"}, {&QrRecetteDebours, "Débours"}};
    for (const auto& [requete, libelle] : sources) {
        Rouvrir(*requete, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
        for (requete->First(); !requete->Eof(); requete->Next())
            recette(libelle != nullptr ? QString::fromUtf8(libelle) : Champ(*requete, "TYPE_REC").AsString(), Champ(*requete, "MONTANT").AsFloat());
    }
    if (const double initiales = MdBaseFactDev->CAInitialDepenses(Debut, Fin); initiales > 0) {
        sansCompte.push_back({QStringLiteral("Montant Dépenses initiales"), QString(), initiales, 0, QStringLiteral("T")});
        TotalDepenses += initiales;
    }
    Rouvrir(QrAchatDetail, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
    // Position of the deductible VAT line plus one, 0 meaning not created yet. If five lines
    // precede it, it becomes the sixth and is reached at index 5. An index stays valid when the
    // vector grows, unlike a pointer.
    std::size_t tvaDeductible = 0;
    for (QrAchatDetail.First(); !QrAchatDetail.Eof(); QrAchatDetail.Next()) {
        const double tva = Champ(QrAchatDetail, "MONTANT_TVA").AsFloat();
        const double ht = Champ(QrAchatDetail, "MONTANT_HT").AsFloat();
        // Created on the first expense detail, so a period without any has no such line. Its empty
        // Achat leaves the ACHAT field unset.
        if (tvaDeductible == 0) {
            sansCompte.push_back({QStringLiteral("TVA Déductible"), QString(), 0, 0, QString()});
            tvaDeductible = sansCompte.size();
        }
        sansCompte[tvaDeductible - 1].Depense += tva;
        const QString compte = Champ(QrAchatDetail, "COMPTE").AsString();
        // try_emplace leaves an existing entry alone, so the account's name comes from its first
        // detail and later ones only add to Depense. Keys compare as text: "607" comes before
        // "61".
        auto [ligne, nouvelle]
            = comptes.try_emplace(compte, TLigneResultat{Champ(QrAchatDetail, "NOM").AsString(), compte, 0, 0, QStringLiteral("T")});
        ligne->second.Depense += ht;
        // A detail of 100 before VAT with 20 of VAT adds 20 to the VAT line, 100 to its account
        // and 120 here, so the total equals the sum of the lines.
        TotalDepenses += tva + ht;
    }

    ViderOuCreer(CdsDepRec);
    const auto ecrire = [this](const TLigneResultat& l) {
        CdsDepRec.Append();
        Champ(CdsDepRec, "LIBELLE").SetAsString(l.Libelle);
        Champ(CdsDepRec, "MNT_DEP").SetAsFloat(l.Depense);
        Champ(CdsDepRec, "MNT_REC").SetAsFloat(l.Recette);
        if (!l.Achat.isEmpty())
            Champ(CdsDepRec, "ACHAT").SetAsString(l.Achat);
        Champ(CdsDepRec, "CODE_COMPTE").SetAsString(l.Compte);
        CdsDepRec.Post();
    };
    for (const TLigneResultat& l : sansCompte)
        ecrire(l);
    for (const auto& [compte, l] : comptes)
        ecrire(l);
    CdsDepRec.First();
}
