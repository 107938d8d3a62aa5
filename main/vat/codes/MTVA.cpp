/*
 * Loads the VAT codes, checks a row before it is saved and writes it with everything that depends
 * on it. QrTVABeforePost validates the row and, when it becomes the default, clears the flag on
 * the former default row without writing that to the database yet. After the post, Appliquer
 * gathers the changed datasets and hands them to one call of ValiderMisesAJour, and a deletion
 * goes through the same step. The two methods share defautRemis_, which tells Appliquer whether
 * the former default row belongs to the batch. The copies held in memory are refreshed only once
 * that write has succeeded.
 */
#include "MTVA.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

namespace {

// The %1 takes the condition from Filtre. The unfilled text is kept in modele_, so the list can be
// rebuilt for another status as often as needed.
const QString ModeleTVA = QStringLiteral("Select * From TVA\n%1\nOrder by DF_TYPE_TVA");

QString Filtre(TStatutTVA Statut)
{
    // Tous leaves the switch without a condition, so the query then returns active and inactive
    // codes alike.
    switch (Statut) {
    case TStatutTVA::Actifs:
        return QStringLiteral(" Where Actif = 'T'");
    case TStatutTVA::Inactifs:
        return QStringLiteral(" Where Actif = 'F'");
    case TStatutTVA::Tous:
        break;
    }
    return {};
}

QString Texte(const TDataSet& DataSet, const char* Colonne)
{
    return DataSet.FieldByName(QString::fromLatin1(Colonne)).AsString();
}

} // namespace

// The first query is built with the Actifs filter, which has to agree with the initial value of
// statut_, because BasculerActif reloads the list from statut_.
TMdTVA::TMdTVA(QObject* owner)
    : TDonneesReference(
        QStringLiteral("QrTVA"), ModeleTVA.arg(Filtre(TStatutTVA::Actifs)), QStringLiteral("TVA"), {QStringLiteral("DF_TYPE_TVA")}, {}, owner)
    , modele_(ModeleTVA)
{
    UpdTVA.setObjectName(QStringLiteral("UpdTVA"));
    DsTVA.setObjectName(QStringLiteral("DsTVA"));
    DeclarerChamps(QrTVA,
        {{"DF_TYPE_TVA", ftString, 2, "Code TVA"}, {"DF_TVA_LIB", ftString, 100, "Libellé"}, {"TVA_DEFAULT", ftString, 1, "Défaut", true},
            {"ACTIF", ftString, 1, "Actif", true}});
    FormaterChamp(QrTVA.AddField(QStringLiteral("DF_TVA_POURC"), ftFloat), QStringLiteral("##0.00%;-##0.00%;0.00%"), QStringLiteral("0.00"));
    FormaterDate(QrTVA.AddField(QStringLiteral("DF_DATE_FIN_APPLIC"), ftDate));
    // The three usage searches differ only by their table, and each takes the code as its
    // parameter. Another table that refers to a VAT code needs its own search here and its own
    // test in Supprimer.
    for (auto [requete, nom, table] : {std::tuple{&QrRechTVAArt, "QrRechTVAArt", "ARTICLES"}, {&QrRechTVALigneDF, "QrRechTVALigneDF", "LIGNE_DF"},
             {&QrRechTVALigneCF, "QrRechTVALigneCF", "LIGNE_CF"}})
        DeclarerLecture(*requete, QString::fromLatin1(nom),
            QStringLiteral("Select DF_TYPE_TVA From %1 Where DF_TYPE_TVA =:DF_TYPE_TVA").arg(QString::fromLatin1(table)));
    // The condition on the code leaves out the row being saved, so the flag that gets cleared is
    // that of another row.
    DeclarerModifiable(QrTVAdefaut, UpdTVADefaut, QStringLiteral("QrTVAdefaut"),
        QStringLiteral("Select DF_TYPE_TVA, TVA_DEFAULT From TVA Where DF_TYPE_TVA <> :DF_TYPE_TVA And TVA_DEFAULT = 'T'"), QStringLiteral("TVA"),
        {QStringLiteral("DF_TYPE_TVA")}, {QStringLiteral("TVA_DEFAULT")});
    UpdTVADefaut.setObjectName(QStringLiteral("UpdTVADefaut"));
    DeclarerProcedure(SpTVAActif, QStringLiteral("SpTVAActif"), QStringLiteral("TVA_ACT"));

    // A post runs the check first and Appliquer afterwards. A deletion has no check here, so
    // Supprimer makes its own before calling Delete.
    QrTVA.BeforePost = [this](TDataSet& ds) { QrTVABeforePost(ds); };
    QrTVA.AfterPost = [this](TDataSet&) { Appliquer(); };
    QrTVA.AfterDelete = [this](TDataSet&) { Appliquer(); };
}

TMdTVA::~TMdTVA()
{
    // The global pointer is cleared only if it still designates this object, so destroying one
    // module does not blank the pointer to another.
    if (MdTVA == this)
        MdTVA = nullptr;
}

void TMdTVA::ChargerListe(TStatutTVA Statut)
{
    // The status is remembered so that BasculerActif can reopen the same selection.
    statut_ = Statut;
    QrTVA.Close();
    QrTVA.SetSQL(modele_.arg(Filtre(Statut)));
    QrTVA.Open();
}

void TMdTVA::QrTVABeforePost(TDataSet&)
{
    Obligatoire("DF_TYPE_TVA", QStringLiteral("EdCodeTVA"));
    Obligatoire("DF_TVA_LIB", QStringLiteral("EdLibTVA"));
    // A rate of zero is accepted only after a confirmation; a no refuses the post and names the
    // rate field.
    if (QrTVA.FieldByName(QStringLiteral("DF_TVA_POURC")).AsFloat() == 0
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la saisie d'un taux de TVA égal à 0.00% ?")))
        Refuser({}, QStringLiteral("EdTauxTVA"));
    if (Texte(QrTVA, "DF_CODE_ACTIF") == QStringLiteral("F") && QrTVA.FieldByName(QStringLiteral("DF_DATE_FIN_APPLIC")).IsNull())
        Refuser(QStringLiteral("Si vous cochez une date de fin d'application pour ce taux de TVA, vous devez rensigner la date associée, Veuillez "
                               "vérifier votre saisie"),
            QStringLiteral("EdDateFinApplic"));
    // Reset before the early returns below, so a save that displaces no default does not inherit
    // the result of an earlier one.
    defautRemis_ = false;
    if (Texte(QrTVA, "TVA_DEFAULT") != QStringLiteral("T"))
        return;
    // Example: 01 is the default and 02 is saved with the flag at T. The query finds 01, its flag
    // becomes F, and defautRemis_ tells Appliquer to write 01 along with 02.
    QrTVAdefaut.Close();
    QrTVAdefaut.ParamByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(StrFill(Texte(QrTVA, "DF_TYPE_TVA"), 2));
    QrTVAdefaut.Open();
    if (QrTVAdefaut.IsEmpty())
        return;
    // Only the first row found is changed, so the code relies on there being at most one other
    // default row.
    QrTVAdefaut.First();
    QrTVAdefaut.Edit();
    QrTVAdefaut.FieldByName(QStringLiteral("TVA_DEFAULT")).SetAsString(QStringLiteral("F"));
    QrTVAdefaut.Post();
    defautRemis_ = true;
}

void TMdTVA::Appliquer()
{
    // The former default comes before the saved row, and the company row is added last, when there
    // is one to write.
    std::vector<TDataSet*> ecritures;
    if (defautRemis_)
        ecritures.push_back(&QrTVAdefaut);
    ecritures.push_back(&QrTVA);
    // The row current after the write (after a deletion, the one that took its place) carries
    // the company's default when it is the default row.
    const QString defaut = !QrTVA.IsEmpty() && Texte(QrTVA, "TVA_DEFAULT") == QStringLiteral("T") ? Texte(QrTVA, "DF_TYPE_TVA") : QString();
    TSQuery& societe = MdBaseFactDev->QrEntreprise;
    if (!defaut.isEmpty()) {
        // The company row is read again just before the edit, so the change is made on its current
        // contents.
        societe.Close();
        societe.Open();
        societe.Edit();
        societe.FieldByName(QStringLiteral("TVA_DEFAULT")).SetAsString(defaut);
        societe.Post();
        ecritures.push_back(&societe);
    }
    bool ecrit = false;
    try {
        ecrit = ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, ecritures);
    } catch (...) {
        // The company row is the whole program's: no change of it stays waiting for a later write.
        if (!defaut.isEmpty())
            societe.CancelUpdates();
        throw;
    }
    // A write that reports failure without an exception gets the same cleanup as one that throws,
    // then Abort ends the operation before the values in memory are touched.
    if (!ecrit) {
        if (!defaut.isEmpty())
            societe.CancelUpdates();
        Abort();
    }
    defautRemis_ = false;
    // Known in memory once it is in the database: the default code, and the rates the documents
    // read.
    if (!defaut.isEmpty() && Entreprise)
        Entreprise->SetTVADefault(defaut);
    MdBaseFactDev->ChargerTabTauxTVA();
}

bool TMdTVA::Utilise(TSQuery& Recherche)
{
    // Searches with the code of the current row, so the list must be positioned on the code in
    // question.
    return Trouve(Recherche, {{"DF_TYPE_TVA", Texte(QrTVA, "DF_TYPE_TVA")}});
}

void TMdTVA::Supprimer()
{
    // Anything other than T forbids the deletion, an empty value included.
    if (Texte(QrTVA, "DF_SUPP_POSSIBLE") != QStringLiteral("T"))
        Refuser(QStringLiteral("La suppression de ce code de TVA est interdite"));
    // The searches run in turn and stop at the first one that finds the code.
    if (Utilise(QrRechTVAArt) || Utilise(QrRechTVALigneDF) || Utilise(QrRechTVALigneCF))
        Refuser(QStringLiteral("Ce code de TVA étant utilisé dans l'application, sa suppression est interdite"));
    // Delete triggers Appliquer. A flag left over from a failed save would otherwise add the
    // former default row to this write.
    defautRemis_ = false;
    QrTVA.Delete();
}

void TMdTVA::BasculerActif()
{
    // T becomes F, and any other value becomes T.
    const QString actif = Texte(QrTVA, "ACTIF") == QStringLiteral("T") ? QStringLiteral("F") : QStringLiteral("T");
    ExecuterProcedure(SpTVAActif, {{"DF_TYPE_TVA", Texte(QrTVA, "DF_TYPE_TVA")}, {"ACTIF", actif}});
    // With the list limited to active codes, a code just made inactive disappears from it at this
    // point.
    ChargerListe(statut_);
}
