/*
 * Declares the datasets behind the sales documents and holds the rules that run when a header is
 * created, checked, posted or deleted. The constructor declares each dataset with its statement,
 * keys and handlers; from then on the events of TblFactures drive the work. Edits stay pending in
 * the datasets: BeforePost checks the header and its lines, then AfterPost writes the header with
 * the related datasets. A deletion follows the same path through BeforeDelete and AfterDelete. The
 * list and entry screens are reached through optional view pointers, so the rules also run without
 * a window, and refusals end in RefusEntete.
 */
#include "MFactures.h"

#include "ModeleDocument.h"

#include "RegistreFenetres.h"
#include "EcritureNumerotee.h"
#include "EvenementsCoupes.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Horloge.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

using namespace donnees;

namespace {

// Every column of a document header, as the update object writes them.
const QStringList colonnesEntete
    = {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_REF"), QStringLiteral("DF_DATE"), QStringLiteral("DF_REMISE"),
        QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("MNT_REMISE"), QStringLiteral("DF_ACOMPTE"), QStringLiteral("CLI_CODE"),
        QStringLiteral("CLI_RAISOC"), QStringLiteral("COD_CIV"), QStringLiteral("CIVILITE"), QStringLiteral("CLI_ADR1"), QStringLiteral("CLI_ADR2"),
        QStringLiteral("CLI_LIEU_DIT"), QStringLiteral("CLI_BP"), QStringLiteral("CLI_CP"), QStringLiteral("CLI_VILLE"), QStringLiteral("CLI_PAYS"),
        QStringLiteral("CLI_ADR_FACT"), QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("CLI_ADR2_FACT"), QStringLiteral("CLI_LIEU_DIT_FACT"),
        QStringLiteral("CLI_BP_FACT"), QStringLiteral("CLI_CP_FACT"), QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("CLI_PAYS_FACT"),
        QStringLiteral("NUM_BDC_CLIENT"), QStringLiteral("DF_COM"), QStringLiteral("DF_TEXTE_LIBRE"), QStringLiteral("TVA_NON_APPLIC"),
        QStringLiteral("DF_REGLEE"), QStringLiteral("DF_DATE_REGLEE"), QStringLiteral("RECETTE_ID"), QStringLiteral("DF_TYPE_PAIEMENT"),
        QStringLiteral("DF_DATE_ECHEANCE"), QStringLiteral("ID_EXERCICE"), QStringLiteral("DF_MONTANT"), QStringLiteral("DF_MONTANT_TVA"),
        QStringLiteral("DF_MONTANT_TTC"), QStringLiteral("DF_VALIDE"), QStringLiteral("DF_DATE_VALID"), QStringLiteral("DF_ANNULEE"),
        QStringLiteral("DF_FA_AV_ASS"), QStringLiteral("DF_DEV_FACT"), QStringLiteral("DF_DEV_BDC"), QStringLiteral("AVOIR_DEVIS"),
        QStringLiteral("ACPT_DV_FORC"), QStringLiteral("DF_DEBOURS"), QStringLiteral("FACTURER_TTC"), QStringLiteral("AUTO_LIQUIDATION"),
        QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("INT_CODE"), QStringLiteral("ENTITE_RAISOC"), QStringLiteral("NUM_ADHERENT")};

// The statement of the documents list over the headers F that Source and the end of its WHERE
// clause (Suite) give, in their order: each with the label of its legal category (a document
// without one stays listed) and the number of documents filed for its customer and number. The
// filter in "%1" drops rows before these two are read.
QString BrancheFactures(const QString& Source, const QString& Suite)
{
    // The pieces are joined with + instead of arg() so that the %1 at the end survives for the
    // caller. DefinirEntete fills it with nothing, which lists the rows unfiltered.
    return QStringLiteral("SELECT L.*, (SELECT I.LIB_CIV FROM CIVILITES I WHERE I.CODE_CIV = L.COD_CIV) LIB_CIV, "
                          "(SELECT COUNT(*) FROM DOCUMENTS D WHERE D.CLI_CODE = L.CLI_CODE AND D.DF_NUM = L.DF_NUM) NB_DOC "
                          "FROM (SELECT F.* FROM ")
        + Source + QStringLiteral(" WHERE ") + Suite + QStringLiteral(") L %1");
}

// The columns of a table but its identifier, which the database draws at insert.
QStringList SansIdentifiant(std::initializer_list<const char*> Colonnes)
{
    QStringList c;
    for (const char* nom : Colonnes)
        c << QString::fromLatin1(nom);
    return c;
}

// The save and cancel buttons of a window follow the state of its dataset; true while it is being
// edited or inserted.
bool BoutonsSaisie(TVueControles& Vue, const TDataSet& DataSet)
{
    const bool saisie = DataSet.State() == dsEdit || DataSet.State() == dsInsert;
    Vue.Activer(QStringLiteral("BtnEnregistrer"), saisie);
    Vue.Activer(QStringLiteral("BtnAnnuler"), saisie);
    return saisie;
}

} // namespace

TMdFactures::TMdFactures(QObject* owner)
    : QObject(owner)
{
    DefinirEntete();
    DefinirDocument();
    DefinirRequetes();
    DefinirLignes();
    DefinirTotaux();
    DefinirOptions();
    DefinirValidation();
    DefinirDuplication();
    DefinirEnregistrement();
    DefinirDate();
    DefinirEtats();
}

TMdFactures::~TMdFactures() = default;

// The two statements do not take the same parameters: the one for quotes knows DF_TYPE alone and
// shows all years, while the other needs two kinds, the fiscal year and its two dates. Whoever
// switches the text must bind the matching set.
QString TMdFactures::TexteFactures(bool Devis)
{
    // The grid reads by packets, so the rows come newest number first in the order of an index,
    // never from a sort of the years. The procedure merges the year's documents with the earlier
    // ones paid in it; the outer join reads each header after it, in its order, by its record key,
    // and leaves out one deleted in between.
    if (Devis)
        return BrancheFactures(QStringLiteral("FACTDEV F"), QStringLiteral("F.DF_TYPE = :DF_TYPE ORDER BY F.DF_NUM DESC"));
    return BrancheFactures(QStringLiteral("LISTE_DOCUMENTS_EXERCICE(:DF_TYPE, :DF_TYPE_2, :ID_EXERCICE, :DATE_DEB, :DATE_FIN) P "
                                          "LEFT OUTER JOIN FACTDEV F ON F.RDB$DB_KEY = P.CLE"),
        QStringLiteral("F.DF_NUM IS NOT NULL"));
}

void TMdFactures::DefinirEntete()
{
    // NB_DOC is computed by the select and is no column of FACTDEV. It is therefore absent from
    // colonnesEntete, the list of columns written back, and must stay so.
    DeclarerChamps(TblFactures,
        {{"DF_NUM", ftString, 15, "NUMERO DU DOCUMENT"}, {"DF_REF", ftString, 64, "REFERENCE"}, {"DF_DATE", ftDateTime}, {"DF_REMISE", ftFloat},
            {"DF_TYPE_REMISE", ftString, 1}, {"DF_ACOMPTE", ftFloat}, {"CLI_RAISOC", ftString, 60, "RAISON SOCIALE / NOM PRENOM"},
            {"COD_CIV", ftString, 5, "CATEGORIE JURIDIQUE"}, {"CLI_ADR1", ftString, 38, "ADRESSE"}, {"CLI_CP", ftString, 10, "CODE POSTAL"},
            {"CLI_VILLE", ftString, 54, "VILLE"}, {"DF_TYPE_PAIEMENT", ftString, 20}, {"DF_DATE_REGLEE", ftDateTime},
            {"DF_DATE_ECHEANCE", ftDateTime}, {"NUM_ADHERENT", ftInteger, 0, "Numéro Adhérent"}, {"DF_MONTANT", ftFloat}, {"DF_MONTANT_TVA", ftFloat},
            {"DF_MONTANT_TTC", ftFloat}, {"MNT_REMISE", ftFloat}, {"NB_DOC", ftLargeint}, {"DF_VALIDE", ftString, 1, "", true},
            {"DF_REGLEE", ftString, 1, "", true}, {"DF_ANNULEE", ftString, 1, "", true}});
    DeclarerModifiable(TblFactures, UpdFactures, QStringLiteral("TblFactures"), TexteFactures(false).arg(QString()), QStringLiteral("FACTDEV"),
        {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")}, colonnesEntete);
    DsFactures.SetDataSet(&TblFactures);
    for (const char* nom : {"DF_REMISE", "DF_ACOMPTE", "DF_MONTANT_TVA", "DF_MONTANT_TTC", "MNT_REMISE"})
        FormaterChamp(TblFactures.FieldByName(QString::fromLatin1(nom)), FormatMontant, QStringLiteral("0.00"));
    FormaterChamp(TblFactures.FieldByName(QStringLiteral("DF_MONTANT")), QStringLiteral("### ##0.00"), QStringLiteral("0.00"));
    // The third part of the format is for zero: 3 filed documents show as 3, none as a dash.
    FormaterChamp(TblFactures.FieldByName(QStringLiteral("NB_DOC")), QStringLiteral("### ##0;-### ##0;-"), QStringLiteral("0"));
    FormaterDate(TblFactures.FieldByName(QStringLiteral("DF_DATE")));
    FormaterDate(TblFactures.FieldByName(QStringLiteral("DF_DATE_ECHEANCE")));

    TblFactures.OnNewRecord = [this](TDataSet& ds) { TblFacturesNewRecord(ds); };
    TblFactures.BeforePost = [this](TDataSet& ds) { TblFacturesBeforePost(ds); };
    TblFactures.AfterPost = [this](TDataSet& ds) { TblFacturesAfterPost(ds); };
    TblFactures.AfterScroll = [this](TDataSet& ds) { TblFacturesAfterScroll(ds); };
    // Cancelling brings the former row back without a move in the list, so it runs the same
    // handler as a scroll to bring the list's buttons up to date.
    TblFactures.AfterCancel = [this](TDataSet& ds) { TblFacturesAfterScroll(ds); };
    TblFactures.BeforeDelete = [this](TDataSet& ds) { TblFacturesBeforeDelete(ds); };
    TblFactures.AfterDelete = [this](TDataSet& ds) { TblFacturesAfterDelete(ds); };

    // A validator also runs when code assigns the field, not just when the user types. Code that
    // sets the discount or the deposit without wanting the totals recomputed must switch the
    // validators off, as TblFacturesNewRecord does with TValidateursCoupes.
    TblFactures.FieldByName(QStringLiteral("DF_REMISE")).OnValidate = [this](TField&) {
        Journal(QStringLiteral("Remise facture validate"));
        CalculRemiseDocument();
    };
    TblFactures.FieldByName(QStringLiteral("DF_TYPE_REMISE")).OnValidate = [this](TField&) {
        Journal(QStringLiteral("Type Remise facture validate"));
        ChangerTypeRemiseDocument();
    };
    TblFactures.FieldByName(QStringLiteral("DF_ACOMPTE")).OnValidate = [this](TField& f) { TblFacturesDF_ACOMPTEChange(f); };
    TblFactures.FieldByName(QStringLiteral("DF_TYPE_PAIEMENT")).OnValidate = [this](TField& f) { TblFacturesDF_TYPE_PAIEMENTValidate(f); };

    // No settlement date shows as an empty text, also the zero date of older rows; an empty text
    // clears it.
    TblFactures.FieldByName(QStringLiteral("DF_DATE_REGLEE")).OnGetText = [](TField& f, QString& Texte, bool) {
        const QDate date = f.AsDateTime().date();
        // 30/12/1899 is day zero of the Delphi date type, which is what a stored 0 reads as; it
        // counts as no date, like a null.
        Texte = f.IsNull() || !date.isValid() || date <= QDate(1899, 12, 30) ? QString() : date.toString(QStringLiteral("dd/MM/yyyy"));
    };

    // Zero stands for no member and shows as an empty text; the setter does the reverse.
    TField& adherent = TblFactures.FieldByName(QStringLiteral("NUM_ADHERENT"));
    adherent.OnGetText = [](TField& f, QString& Texte, bool) { Texte = f.AsInteger() == 0 ? QString() : QString::number(f.AsInteger()); };
    adherent.OnSetText = [this](TField& f, const QString& Texte) {
        const QString t = Texte.trimmed();
        // An empty text gives 0 and leaves nombre true, so it is accepted. "12a" turns nombre
        // false and is refused, and RefusEntete aborts before the field is set. A valid number
        // then goes through OnValidate, which checks that the member exists.
        bool nombre = true;
        const int numero = t.isEmpty() ? 0 : t.toInt(&nombre);
        // A text that is no member number is refused as an unknown member, not as a conversion.
        if (!nombre)
            RefusEntete(S("Numéro d'adhérent inconnu, veuillez vérifier votre saisie"), QStringLiteral("EdNumAdherent"));
        f.SetAsInteger(numero);
    };
    adherent.OnValidate = [this](TField& f) { TblFacturesNUM_ADHERENTValidate(f); };

    connect(&DsFactures, &TDataSource::StateChange, this, [this] { DsFacturesStateChange(); });
    // A line being edited makes the document's save and cancel available, as the header does.
    connect(&DsLigFactAff, &TDataSource::StateChange, this, [this] {
        // The line's change of state is just the trigger: the state tested for the buttons is that
        // of the header.
        if (VueSaisie)
            BoutonsSaisie(*VueSaisie, TblFactures);
    });
    connect(&DsFactOpt, &TDataSource::StateChange, this, [this] {
        if (VueOptions)
            BoutonsSaisie(*VueOptions, TblFactOpt);
    });
}

// Declares the editable datasets that go with a header. The key columns given to each decide which
// stored row an update or a delete touches, so they must identify one row: ID where the table has
// one, otherwise the document's number and kind with the line, or the customer's code.
void TMdFactures::DefinirDocument()
{
    DeclarerModifiable(TblFactOpt, UpdFactOpt, QStringLiteral("TblFactOpt"),
        QStringLiteral("Select L.* FROM FACTOPT L WHERE L.DF_NUM =:DF_NUM AND L.DF_TYPE=:DF_TYPE"), QStringLiteral("FACTOPT"),
        {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
    DsFactOpt.SetDataSet(&TblFactOpt);
    // The lines are shown in the order of DF_NB_LIG, but it is DF_LIG that identifies them in the
    // key, so changing the display order does not change which row is written.
    DeclarerModifiable(TblLigDF, UpdLigDF, QStringLiteral("TblLigDF"),
        QStringLiteral("Select  L.* FROM LIGNE_DF L WHERE ID_EXERCICE =:ID_EXERCICE AND L.DF_NUM =:DF_NUM AND L.DF_TYPE=:DF_TYPE ORDER BY DF_NB_LIG"),
        QStringLiteral("LIGNE_DF"), {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_LIG")});
    DeclarerModifiable(TblIntervention, UpdInterventions, QStringLiteral("TblIntervention"),
        QStringLiteral("Select  I.* FROM INTERVENTIONS I WHERE I.DF_NUM =:DF_NUM AND I.DF_TYPE=:DF_TYPE ORDER BY I.INT_CODE"),
        QStringLiteral("INTERVENTIONS"), {QStringLiteral("ID")},
        SansIdentifiant({"DF_NUM", "DF_TYPE", "DF_LIG", "ART_CODE", "CLI_CODE", "INT_CODE", "DATE_PRESTA", "DATE_PRESTA_DEBUT", "UNIT_J_H",
            "INT_DUREE", "SP_FACTURATION_MENS"}));
    DeclarerLecture(TblRechIntervention, QStringLiteral("TblRechIntervention"),
        QStringLiteral("Select I.* FROM INTERVENTIONS I WHERE I.DF_NUM =:DF_NUM AND I.DF_TYPE=:DF_TYPE AND I.DF_LIG =:DF_LIG ORDER BY I.INT_CODE"));
    DeclarerModifiable(QrRechFactAC, UpdRechFactAC, QStringLiteral("QrRechFactAC"),
        QStringLiteral("Select * From FACTACT Where DF_FACT_ASS =:DF_FACT_ASS Order By DF_NUM"), QStringLiteral("FACTACT"),
        {QStringLiteral("DF_NUM")});
    DsRechFactAC.SetDataSet(&QrRechFactAC);
    DeclarerModifiable(QrCliAvoir_3, UpdCliAvoir_3, QStringLiteral("QrCliAvoir_3"),
        QStringLiteral("Select * From CLI_AVOIR Where CLI_CODE =:CLI_CODE"), QStringLiteral("CLI_AVOIR"),
        {QStringLiteral("CLI_CODE"), QStringLiteral("DF_NUM"), QStringLiteral("DF_AVOIR")});
    DeclarerModifiable(QrLienDevFact, UpdLienDevFact, QStringLiteral("QrLienDevFact"),
        QStringLiteral("Select * From LIEN_DEV_FACT Where NUM_FACT =:NUM_FACT"), QStringLiteral("LIEN_DEV_FACT"), {QStringLiteral("ID")});
    DeclarerModifiable(QrLienDevBdC, UpdLienDevBdC, QStringLiteral("QrLienDevBdC"),
        QStringLiteral("Select * From LIEN_DEV_BDC Where NUM_BDC =:NUM_BDC"), QStringLiteral("LIEN_DEV_BDC"), {QStringLiteral("ID")});
    DeclarerModifiable(TblDetailStock, UpdDetailStock, QStringLiteral("TblDetailStock"),
        QStringLiteral("Select * From STOCK Where ART_CODE =:ART_CODE order by id desc"), QStringLiteral("STOCK"), {QStringLiteral("ID")},
        SansIdentifiant({"ART_CODE", "TYPE_STOCK", "STOCK_QTE", "DF_NUM", "DATE_MAJ", "TYPE_MAJ", "SUIVI_STOCK", "PRIX_UNIT", "UNITE"}));

    // One statement serves the six customer tables, which differ by name and key alone.
    const auto client = [](TSQuery& q, const char* nom, const char* table, QStringList cles) {
        DeclarerModifiable(q, QString::fromLatin1(nom), QStringLiteral("Select * From %1 Where CLI_CODE =:CLI_CODE").arg(QLatin1String(table)),
            QString::fromLatin1(table), cles);
    };
    client(QrClient, "QrClient", "CLIENT", {QStringLiteral("CLI_CODE")});
    client(QrCliAdr, "QrCliAdr", "CLI_ADR", {QStringLiteral("CLI_CODE")});
    client(QrCliAdrFact, "QrCliAdrFact", "CLI_ADR_FACT", {QStringLiteral("CLI_CODE")});
    client(QrCliTel, "QrCliTel", "CLI_TEL", {QStringLiteral("CLI_CODE")});
    client(QrCliAdrSiege, "QrCliAdrSiege", "CLI_ADR_SIEGE", {QStringLiteral("CLI_CODE")});
    // A customer can have several contacts, so CLI_CODE alone would match them all; the contact's
    // name completes the key.
    client(TblContactCli, "TblContactCli", "CONTACT_CLIENT", {QStringLiteral("CLI_CODE"), QStringLiteral("CLI_INTERLOCUTEUR")});
}

void TMdFactures::DefinirRequetes()
{
    DeclarerLecture(QrAvoirRbt_Edt, QStringLiteral("QrAvoirRbt_Edt"),
        QStringLiteral("select MNT_REMBOURSE, MNT_REMBOURSE_TVA FROM CLI_AVOIR WHERE DF_AVOIR =:DF_AVOIR"));
    DeclarerLecture(QrClientMail, QStringLiteral("QrClientMail"),
        QStringLiteral("Select CLI_INTERLOCUTEUR, CLI_MAIL, ENVOI_FACT From CONTACT_CLIENT Where CLI_CODE =:CLI_CODE And CLI_MAIL <> '' "
                       "Order By CLI_INTERLOCUTEUR"));
    DeclarerLecture(QrModePaiement, QStringLiteral("QrModePaiement"),
        QStringLiteral("Select CODE , JOURS, FIN_MOIS, CHOIX, FIN_MOIS_2 From TYPE_PAIEMENT where CODE =:DF_TYPE_PAIEMENT"));
    DeclarerLecture(
        QrTVA, QStringLiteral("QrTVA"), QStringLiteral("Select * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND TVA_VENTE = 'T' Order By DF_TYPE_TVA"));
    DeclarerLecture(QrTVADefaut, QStringLiteral("QrTVADefaut"),
        QStringLiteral("Select * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND TVA_DEFAULT = 'T' Order By DF_TYPE_TVA"));
    DeclarerLecture(QrRechTauxTVA, QStringLiteral("QrRechTauxTVA"), QStringLiteral("Select * FROM TVA WHERE DF_TYPE_TVA =:DF_TYPE_TVA"));
    DeclarerLecture(QrTypeRemise, QStringLiteral("QrTypeRemise"), QStringLiteral("Select * From REMISE Order By DF_TYPE_REMISE"));
    DeclarerLecture(QrRechIntervenant, QStringLiteral("QrRechIntervenant"), QStringLiteral("Select SP_INTERVENANT From SERV_PERS"));
    DeclarerLecture(QrRechNumAdherent, QStringLiteral("QrRechNumAdherent"),
        QStringLiteral("Select num_adherent, Entreprise From COOP_ENTREPRISE Where NUM_ADHERENT =:NUM_ADHERENT"));
    // The three aggregates share this ending so that they cover the same lines. An aggregate
    // without grouping returns one row even when the document has no line, with a null value, so
    // the emptiness of these queries tells nothing.
    const QString document = QStringLiteral(" FROM LIGNE_DF WHERE DF_NUM =:DF_NUM AND DF_TYPE =:DF_TYPE AND ID_EXERCICE =:ID_EXERCICE");
    DeclarerLecture(QrMaxLigDF, QStringLiteral("QrMaxLigDF"), QStringLiteral("select max(DF_LIG) MAX_LIG") + document);
    DeclarerLecture(QrLigDFMntFact, QStringLiteral("QrLigDFMntFact"), QStringLiteral("select sum(DF_MNT_LIG) MONTANT") + document);
    DeclarerLecture(QrMntEP, QStringLiteral("QrMntEP"), QStringLiteral("select Sum(Mnt_EP) ECO_PART") + document);
    DeclarerProcedure(SpRecTauxTVA, QStringLiteral("SpRecTauxTVA"), QStringLiteral("REC_TAUX_TVA"));
    // Turns the counter part of a number into an integer that can be compared. The pattern lets
    // through 1 to 18 digits, which fit a BIGINT; anything else becomes null instead of making the
    // cast fail, and a null is not counted. With COMPTEUR at 41, "0042" gives 42 and counts, while
    // "42B" does not.
    const QString compteur = QStringLiteral("IIF(%1 SIMILAR TO '[0-9]{1,18}', CAST(%1 AS BIGINT), NULL)").arg(CompteurNumeroSQL);
    DeclarerLecture(QrNumerosSuivants, QStringLiteral("QrNumerosSuivants"),
        QStringLiteral("Select COUNT(*) SUIVANTS From FACTDEV Where DF_TYPE =:DF_TYPE And DF_NUM STARTING WITH :PREFIXE And %1 > :COMPTEUR")
            .arg(compteur));

    // The import of a quote or an order: its text is given at each import, only its emptiness read.
    DeclarerLecture(QrRechDevis, QStringLiteral("QrRechDevis"), QString());
    // The kind is restricted to quotes and orders whatever the parameter says, so an invoice
    // cannot be imported through this query.
    DeclarerLecture(QrSelectDevis, QStringLiteral("QrSelectDevis"),
        QStringLiteral("Select * From FACTDEV Where DF_NUM =:DF_NUM And DF_TYPE =:DF_TYPE And DF_TYPE in ('DV','BC')"));
    DeclarerLecture(
        QrSelectDevisOpt, QStringLiteral("QrSelectDevisOpt"), QStringLiteral("Select * From FACTOPT Where DF_NUM =:DF_NUM And DF_TYPE =:DF_TYPE"));
    // Every line of the source, whatever its fiscal year, in its order.
    DeclarerLecture(QrLigDevis, QStringLiteral("QrLigDevis"),
        QStringLiteral("Select * From LIGNE_DF Where DF_NUM =:DF_NUM And DF_TYPE =:DF_TYPE Order By Coalesce(DF_NB_LIG, DF_LIG), DF_LIG"));
}

// Tells whether prices are entered including VAT. A disbursement document counts as such even when
// FACTURER_TTC is not oui, the same rule RemplirLignesEdition applies to the printed lines.
bool TMdFactures::SaisieTTC() const
{
    return TblFactures.FieldByName(QStringLiteral("FACTURER_TTC")).AsString() == oui
        || TblFactures.FieldByName(QStringLiteral("DF_DEBOURS")).AsString() == oui;
}

// The VAT status is taken at the document's date, not today's, so an older document printed again
// keeps the status of its own day.
bool TMdFactures::AssujettiALaDate() const
{
    return AssujettiAuJour(TblFactures.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date());
}

// Keeps each rate after its first lookup, so the lines of a document do not query the same code
// again. A rate changed in the database is not seen as long as its code stays in taux_.
double TMdFactures::Taux(const QString& Code)
{
    const auto connu = taux_.find(Code);
    if (connu != taux_.end())
        return connu->second;
    return taux_.emplace(Code, MdBaseFactDev->RechTauxTVA(Code)).first->second;
}

// Stops the current operation. The message and the focus are optional, but Abort() is reached in
// all cases, and callers rely on it: they put no return after the call, and what follows must not
// run. An empty message is for checks that have already shown their own.
void TMdFactures::RefusEntete(const QString& Message, const QString& Controle)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    if (VueSaisie && !Controle.isEmpty())
        VueSaisie->Focaliser(Controle);
    Abort();
}

// Fills a new header with its defaults. The kind comes from the global TypeDFCourant, which must
// be set before the insert. The number is a temporary one: once a real number is in the header,
// TblFacturesBeforePost copies it to the displayed lines.
void TMdFactures::TblFacturesNewRecord(TDataSet& DataSet)
{
    Journal(QStringLiteral("NR Vuvovuda"));
    const auto champ = [&DataSet](const char* nom) -> TField& { return DataSet.FieldByName(QString::fromLatin1(nom)); };
    const auto texte = [&](const char* nom, const QString& valeur) { champ(nom).SetAsString(valeur); };
    const QDate aujourdhui = Aujourdhui();

    texte("DF_NUM", NumTemporaire);
    texte("DF_TYPE", TypeDFCourant);
    texte("DF_REF", {});
    // The date is today's if WDateFacture is on, otherwise the one chosen in the dialog. A dialog
    // that returns no valid date falls back to today, so the header is not left without one.
    QDate date = aujourdhui;
    if (!ParamGeneraux->WDateFacture())
        date = Fenetres::NouvelleDateFacture_2(TypeDFCourant);
    champ("DF_DATE").SetAsDateTime(QDateTime(date.isValid() ? date : aujourdhui, QTime()));
    {
        // The validators of these two fields recompute amounts from the header, which is only half
        // filled here, so they are off while the zeros are set.
        const TValidateursCoupes coupes(DataSet, {"DF_REMISE", "DF_ACOMPTE"});
        champ("DF_REMISE").SetAsFloat(0);
        champ("DF_ACOMPTE").SetAsFloat(0);
    }
    for (const char* nom : {"CLI_CODE", "CLI_RAISOC", "CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS", "DF_COM"})
        texte(nom, {});
    // This assignment does go through its validator, ChangerTypeRemiseDocument. The discount is
    // then set to 0 once more, with its own validator off, so that it ends at zero whatever the
    // change of type did. Type A is the one that gives no discount on the printed lines.
    texte("DF_TYPE_REMISE", QStringLiteral("A"));
    {
        const TValidateursCoupes coupe(DataSet, {"DF_REMISE"});
        champ("DF_REMISE").SetAsFloat(0);
    }
    champ("MNT_REMISE").SetAsFloat(0);
    texte("COD_CIV", {});
    texte("TVA_NON_APPLIC", oui);
    texte("DF_REGLEE", non);
    champ("DF_DATE_REGLEE").Clear();
    champ("ID_EXERCICE").SetAsInteger(IdExerciceCourant);
    champ("DF_MONTANT").SetAsFloat(0);
    texte("DF_VALIDE", non);
    champ("DF_DATE_VALID").Clear();
    texte("DF_TYPE_PAIEMENT", {});
    texte("DF_ANNULEE", non);
    texte("DF_FA_AV_ASS", {});
    champ("CIVILITE").SetAsInteger(0);
    texte("DF_DEV_FACT", non);
    texte("ACPT_DV_FORC", non);

    // Quotes and orders have a configured validity in days; for other kinds it stays 0, which
    // makes the date below today. A validity of 30 on 1 March gives 31 March. The count starts
    // from today, even if another document date was chosen.
    int validite = 0;
    if (TypeDFCourant == QLatin1String("DV"))
        validite = Prefixe->WDureeValDevis();
    else if (TypeDFCourant == QLatin1String("BC"))
        validite = Prefixe->WDureeValBdC();
    // This must come after DF_TYPE_PAIEMENT: on an invoice or a contract, assigning the payment
    // mode runs a validator that writes this same column and would replace the default.
    champ("DF_DATE_ECHEANCE").SetAsDateTime(QDateTime(aujourdhui.addDays(validite), QTime()));

    texte("AVOIR_DEVIS", oui);
    texte("DF_TEXTE_LIBRE", {});
    texte("DF_DEBOURS", non);
    // Reopened at each new document so that a change made to the services since the last one is
    // read. The first row gives the default, and an empty result an empty code.
    QrRechIntervenant.Close();
    QrRechIntervenant.Open();
    texte("INT_CODE", QrRechIntervenant.IsEmpty() ? QString() : QrRechIntervenant.FieldByName(QStringLiteral("SP_INTERVENANT")).AsString());
    texte("DF_DEV_BDC", non);
    texte("FACTURER_TTC", ParamGeneraux->WFacturerTTC() ? oui : non);
    champ("DF_MONTANT_TVA").SetAsFloat(0);
    champ("DF_MONTANT_TTC").SetAsFloat(0);
    texte("AUTO_LIQUIDATION", non);
    texte("TRANSFERT_COMPTA", non);
    champ("NUM_ADHERENT").SetAsInteger(0);

    // "TOUTES" is no entity: a document is issued under the company's name unless another is chosen.
    QString entite = Entreprise->WEntRaisoc();
    // With several entities allowed, the one chosen in the list is proposed, or EntitePrincipale
    // when no list is attached. An empty choice keeps the company's name, as "TOUTES" does.
    if (ParamGeneraux->WMultiEntites()) {
        const QString choisie = VueListe ? VueListe->EntiteChoisie() : EntitePrincipale;
        if (choisie != QLatin1String("TOUTES") && !choisie.isEmpty())
            entite = choisie;
    }
    texte("ENTITE_RAISOC", entite);
    MajEntiteSaisie();
}

// Ticks the other-entity box and enables its choice when the document's entity differs from the
// company's name. TblFacturesBeforePost reads that box, so the two must agree before a post.
void TMdFactures::MajEntiteSaisie()
{
    if (!VueSaisie)
        return;
    const bool autre = TblFactures.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString() != Entreprise->WEntRaisoc();
    VueSaisie->Cocher(QStringLiteral("CbxEntite"), autre);
    VueSaisie->Activer(QStringLiteral("EdAideEntite"), autre);
    VueSaisie->Activer(QStringLiteral("BtnAideEntite"), autre);
}

// Prepares and checks a header before it is posted. The displayed lines are renumbered first, then
// come the checks, each ending in RefusEntete, whose abort keeps the row in edit. Some refusals
// need the entry screen, while those on lines and due date also hold without it.
void TMdFactures::TblFacturesBeforePost(TDataSet& DataSet)
{
    Journal(QStringLiteral("BP Facatures"));
    const auto champ = [&DataSet](const char* nom) -> TField& { return DataSet.FieldByName(QString::fromLatin1(nom)); };
    const QString type = champ("DF_TYPE").AsString();

    const QString numero = champ("DF_NUM").AsString();
    if (numero != NumTemporaire && CdsLigFactAff.Active()) {
        // A plain renumbering: the rules of a line must not run for it.
        const TEvenementCoupe avant(CdsLigFactAff.BeforePost);
        const TEvenementCoupe apres(CdsLigFactAff.AfterPost);
        const TEvenementCoupe edition(CdsLigFactAff.AfterEdit);
        const TEvenementCoupe defilement(CdsLigFactAff.AfterScroll);
        // The loop leaves the cursor at the end, so the row is noted here and restored afterwards;
        // a position of 0 or less means there is no row to go back to. The scroll handler is off
        // too, so the passage over the lines has no effect on the screen.
        const int position = CdsLigFactAff.RecNo();
        for (CdsLigFactAff.First(); !CdsLigFactAff.Eof(); CdsLigFactAff.Next())
            if (CdsLigFactAff.FieldByName(QStringLiteral("DF_NUM")).AsString() != numero) {
                CdsLigFactAff.Edit();
                CdsLigFactAff.FieldByName(QStringLiteral("DF_NUM")).SetAsString(numero);
                CdsLigFactAff.Post();
            }
        if (position > 0)
            CdsLigFactAff.SetRecNo(position);
    }

    // Without the entry screen (a validation from the list) a missing field is reported, not refused.
    if (ParamGeneraux->WSaisieReference() && ErreurChampAlphaNonRenseigne(champ("DF_REF")) && VueSaisie) {
        VueSaisie->AnnulerResultat();
        RefusEntete({}, QStringLiteral("EdReference"));
    }
    // As for the reference, the check stands before VueSaisie in the condition because it does the
    // reporting itself. Testing VueSaisie first would silence it when validating from the list.
    if (Entreprise->WSpCooperativeSAP() && ErreurChampNumNonRenseigne(champ("NUM_ADHERENT")) && VueSaisie) {
        VueSaisie->AnnulerResultat();
        RefusEntete({}, QStringLiteral("EdNumAdherent"));
    }

    // This looks at TblLigDF, not at the displayed lines, so the stored lines must be loaded
    // before any post. That is why the list calls ChargerLignesDocument before it validates or
    // takes a payment.
    if (TblLigDF.IsEmpty()) {
        static const std::map<QString, const char*> textes = {{QStringLiteral("FA"), "Vous devez renseigner au moins une ligne sur la facture"},
            {QStringLiteral("DV"), "Vous devez renseigner au moins une ligne sur le devis"},
            {QStringLiteral("BC"), "Vous devez renseigner au moins une ligne sur le bon de commande"},
            {QStringLiteral("AV"), "Vous devez renseigner au moins une ligne sur l'avoir"}};
        if (VueSaisie)
            VueSaisie->AnnulerResultat();
        const auto texte = textes.find(type);
        if (texte != textes.end())
            RefusEntete(S(texte->second), {});
    }

    if (VueSaisie && VueSaisie->EstCoche(QStringLiteral("CbxEntite")) && champ("ENTITE_RAISOC").AsString().trimmed().isEmpty())
        RefusEntete(S("En cochant la case \"Autre Entité\", vous devez sélectionner l'entité à rattacher"), {});

    // The column has a different meaning for each kind: end of validity for a quote, delivery for
    // an order, payment for an invoice or a contract. A credit note has no text here and can be
    // posted without this date.
    if (champ("DF_DATE_ECHEANCE").IsNull()) {
        static const std::map<QString, const char*> textes = {{QStringLiteral("DV"), "Vous devez renseigner la date de fin de validité du devis"},
            {QStringLiteral("FA"), "Vous devez renseigner la date d'échéance pour le paiement de la facture"},
            {QStringLiteral("BC"), "Vous devez renseigner la date de livraison pour le bon de commande"},
            {QStringLiteral("CO"), "Vous devez renseigner la date d'échéance pour le paiement du contrat"}};
        const auto texte = textes.find(type);
        if (texte != textes.end())
            RefusEntete(S(texte->second), {});
    }
}

// Chooses what goes to the database with the header. A change of state from the list takes stock,
// customer credits, links and interventions; any other post adds the deposits, options and lines,
// and the customer's tables when the customer was created along with the document. A dataset that
// is closed is passed over.
std::vector<TDataSet*> TMdFactures::DataSetsEcrits()
{
    // A dataset still being edited keeps its changes for its own post.
    std::vector<TDataSet*> ecrits;
    const auto ajouter = [&ecrits](TDataSet& ds) {
        if (ds.Active() && ds.State() == dsBrowse)
            ecrits.push_back(&ds);
    };
    if (MajEtatDepuisListe) {
        for (TDataSet* ds : std::initializer_list<TDataSet*>{&TblDetailStock, &QrCliAvoir_3, &QrLienDevFact, &QrLienDevBdC, &TblIntervention})
            ajouter(*ds);
    } else {
        for (TDataSet* ds : std::initializer_list<TDataSet*>{
                 &QrRechFactAC, &TblFactOpt, &TblLigDF, &TblDetailStock, &QrCliAvoir_3, &QrLienDevFact, &QrLienDevBdC, &TblIntervention})
            ajouter(*ds);
        if (InsertionClient) {
            for (TDataSet* ds : std::initializer_list<TDataSet*>{&QrClient, &QrCliAdr, &QrCliAdrFact, &QrCliTel, &QrCliAdrSiege})
                ajouter(*ds);
            if (!TblContactCli.IsEmpty())
                ajouter(TblContactCli);
        }
    }
    // The header is added without the test made for the others, since this list is built from its
    // own AfterPost, and it goes last, after the rows that depend on it.
    ecrits.push_back(&TblFactures);
    return ecrits;
}

// The post of the header is the moment the whole document is written. The other datasets must have
// been posted before it: their rows wait until this call sends them together.
void TMdFactures::TblFacturesAfterPost(TDataSet&)
{
    Journal(QStringLiteral("AP Vuvovuda"));
    // A refused row (its message shown) leaves everything pending, as an error does; a deposit
    // made for the invoice takes its number in the write.
    EcrireAvecAcomptes(QrRechFactAC, DataSetsEcrits());
}

void TMdFactures::TblFacturesAfterScroll(TDataSet&)
{
    if (VueListe)
        VueListe->MajBoutons();
}

// Checks and confirms a deletion, then deletes the dependent rows of the kinds it asks about.
// Abort, here or in RefusEntete, stops the deletion before any row is touched. What is deleted
// here stays pending until TblFacturesAfterDelete writes it.
void TMdFactures::TblFacturesBeforeDelete(TDataSet& DataSet)
{
    Journal(QStringLiteral("BD Facatures"));
    // A numbered invoice or credit note leaves no hole in its series: only the last one goes, any
    // other is cancelled by a credit note.
    const QString numero = DataSet.FieldByName(QStringLiteral("DF_NUM")).AsString();
    const QString genre = DataSet.FieldByName(QStringLiteral("DF_TYPE")).AsString();
    // A document that still has the temporary number holds no place in the series, so it can go
    // whatever its position. Other kinds than these two are not tied to the end of their series.
    if ((genre == QLatin1String("FA") || genre == QLatin1String("AV")) && numero != NumTemporaire && !DernierDeSerie(numero, genre))
        RefusEntete(S("Seul le dernier document d'une série peut être supprimé, annulez celui-ci par un avoir"), {});
    static const std::map<QString, const char*> questions = {{QStringLiteral("FA"), "Confirmez-vous la suppression de cette facture ?"},
        {QStringLiteral("DV"), "Confirmez-vous la suppression de ce Rarod ?"},
        {QStringLiteral("BC"), "Confirmez-vous la suppression de ce bon de commande ?"},
        {QStringLiteral("CO"), "Confirmez-vous la suppression de ce contrat ?"}};
    const auto question = questions.find(DataSet.FieldByName(QStringLiteral("DF_TYPE")).AsString());
    if (question == questions.end())
        return;
    if (!MessageDlgInfoAsk(S(question->second)))
        Abort();
    // Going back to the first row at each turn empties the set wherever the cursor stood, and
    // whatever row a deletion leaves it on.
    if (TblLigDF.Active())
        while (!TblLigDF.IsEmpty()) {
            TblLigDF.First();
            TblLigDF.Delete();
        }
    // The interventions are reopened on this document first, since the dataset may be closed or
    // still hold those of another one, whose rows would otherwise be deleted.
    TblIntervention.Close();
    TblIntervention.ParamByName(QStringLiteral("DF_NUM")).SetValue(DataSet.FieldByName(QStringLiteral("DF_NUM")).Value());
    TblIntervention.ParamByName(QStringLiteral("DF_TYPE")).SetValue(DataSet.FieldByName(QStringLiteral("DF_TYPE")).Value());
    TblIntervention.Open();
    while (!TblIntervention.IsEmpty()) {
        TblIntervention.First();
        TblIntervention.Delete();
    }
    if (TblFactOpt.Active() && !TblFactOpt.IsEmpty())
        TblFactOpt.Delete();
}

// Writes the deletions prepared in TblFacturesBeforeDelete in one call, dependent rows listed
// before the header. If the write does not succeed, Abort stops whatever was to follow the
// deletion.
void TMdFactures::TblFacturesAfterDelete(TDataSet&)
{
    Journal(QStringLiteral("AD"));
    if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblFactOpt, &TblLigDF, &TblIntervention, &TblFactures}))
        Abort();
}

// Checks the member and shows its company. Zero, which means no member, passes without a query, so
// the default set by TblFacturesNewRecord raises no refusal. For an unknown number RefusEntete
// aborts, and the name on screen is not replaced.
void TMdFactures::TblFacturesNUM_ADHERENTValidate(TField& Sender)
{
    if (!VueSaisie || Sender.AsInteger() == 0)
        return;
    QrRechNumAdherent.Close();
    QrRechNumAdherent.ParamByName(QStringLiteral("NUM_ADHERENT")).SetAsInteger(Sender.AsInteger());
    QrRechNumAdherent.Open();
    if (QrRechNumAdherent.IsEmpty())
        RefusEntete(S("Numéro d'adhérent inconnu, veuillez vérifier votre saisie"), QStringLiteral("EdNumAdherent"));
    VueSaisie->Afficher(QStringLiteral("LblEntrepriseAdh"), QrRechNumAdherent.FieldByName(QStringLiteral("ENTREPRISE")).AsString());
}

// Derives the due date from the payment mode. Quotes and orders are left out because their
// DF_DATE_ECHEANCE holds the end of validity or the delivery date, which a payment mode must not
// overwrite.
void TMdFactures::TblFacturesDF_TYPE_PAIEMENTValidate(TField& Sender)
{
    const QString type = TblFactures.FieldByName(QStringLiteral("DF_TYPE")).AsString();
    if (type != QLatin1String("FA") && type != QLatin1String("CO"))
        return;
    QrModePaiement.Close();
    QrModePaiement.ParamByName(QStringLiteral("DF_TYPE_PAIEMENT")).SetAsString(Sender.AsString());
    QrModePaiement.Open();
    const auto champ = [this](const char* nom) -> TField& { return QrModePaiement.FieldByName(QString::fromLatin1(nom)); };
    // An unknown mode is due on the document's date.
    const QDate echeance = CalculDateEcheance(Sender.AsString(), champ("FIN_MOIS").AsString(), champ("FIN_MOIS_2").AsString(),
        TblFactures.FieldByName(QStringLiteral("DF_DATE")).AsDateTime().date(), champ("JOURS").AsInteger(), champ("CHOIX").AsInteger());
    TField& date = TblFactures.FieldByName(QStringLiteral("DF_DATE_ECHEANCE"));
    // When no valid date comes out, the column is emptied instead of keeping the date of the
    // former mode; TblFacturesBeforePost then refuses the invoice or contract until a date is
    // given.
    if (echeance.isValid())
        date.SetAsDateTime(QDateTime(echeance, QTime()));
    else
        date.Clear();
}

// Refreshes the amount left to pay on the entry screen. It writes nothing to the header, so
// without a screen there is nothing to do. A credit note has its own calculation.
void TMdFactures::TblFacturesDF_ACOMPTEChange(TField&)
{
    if (!VueSaisie)
        return;
    const bool avoir = TblFactures.FieldByName(QStringLiteral("DF_TYPE")).AsString() == QLatin1String("AV");
    VueSaisie->Afficher(QStringLiteral("HCARegler"), FormatFloat(QStringLiteral("### ##0.00"), avoir ? MontantAvoirARegler() : MontantARegler()));
}

void TMdFactures::DsFacturesStateChange()
{
    if (!VueSaisie)
        return;
    // BoutonsSaisie stands first because it also sets the save and cancel buttons, which must
    // follow the state even when the dataset is closed. The rest waits until editing is over and a
    // row can be read.
    if (BoutonsSaisie(*VueSaisie, TblFactures) || !TblFactures.Active())
        return;
    // A validated document can no longer have its lines changed, so everything that adds, edits or
    // removes one is turned off together.
    const bool valide = TblFactures.FieldByName(QStringLiteral("DF_VALIDE")).AsString() == oui;
    for (const char* nom : {"BtnFinaliser", "BtnAjoutLigFact", "LblAjoutLigFact", "BtnModLigFact", "LblModifLigFacture", "BtnSuppLigFact",
             "LblSuppLigFacture", "ActCreer", "ActModifier", "ActSupprimer", "BtnFDP_Eco_Part"})
        VueSaisie->Activer(QString::fromLatin1(nom), !valide);
    // A credit note is offered on a document both validated and paid; validated but unpaid, the
    // button stays off.
    VueSaisie->Activer(QStringLiteral("BtnAvoir"), valide && TblFactures.FieldByName(QStringLiteral("DF_REGLEE")).AsString() == oui);
}
