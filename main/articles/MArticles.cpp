/*
 * Keeps the datasets behind the article form, the article list and its print, together with the
 * rules applied while an article is edited. The constructor declares the queries, fields, event
 * handlers and stored procedures; the Ouvrir methods then load a list or one article. During
 * editing, field validators fill dependent fields and recompute tariffs, BeforePost checks the row
 * and prepares its first stock entry, and AfterPost hands article, tariffs and stock over for
 * writing together. The windows are reached through FicheArticle and ListeArticles, which may be
 * null, so the handlers test them before use. The VAT rates and eco-participation amounts are held
 * in memory maps that the calculated fields read.
 */
#include "MArticles.h"

#include "ChargesTarifs.h"
#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "EvenementsCoupes.h"

#include <QDateTime>

namespace {

// The 33 columns an article is written with, in the order of its insert
// statement.
const QStringList colonnesArticle = {QStringLiteral("ART_CODE"), QStringLiteral("ART_DESIGNATION"), QStringLiteral("ART_PRIX_ACHAT"),
    QStringLiteral("DF_TYPE_TVA"), QStringLiteral("TYPE_ART"), QStringLiteral("DF_NB_LIG"), QStringLiteral("ECO_PART"),
    QStringLiteral("ART_LIBCOURT"), QStringLiteral("FOU_CODE"), QStringLiteral("ART_REF_FOURNISSEUR"), QStringLiteral("ART_STOCK"),
    QStringLiteral("ACTIF"), QStringLiteral("ART_STOCK_LIMITE"), QStringLiteral("ART_GESTION_STOCK"), QStringLiteral("INT_CODE"),
    QStringLiteral("SERV_PERS"), QStringLiteral("UNIT_J_H"), QStringLiteral("ART_FACTURABLE"), QStringLiteral("UNITE"),
    QStringLiteral("ART_ALERTE_STOCK"), QStringLiteral("ART_CHEM_IMAGE"), QStringLiteral("ART_LIEN_WEB"), QStringLiteral("FAMILLE"),
    QStringLiteral("SOUS_FAMILLE"), QStringLiteral("CODE_COMPTA_VENTE"), QStringLiteral("CODE_COMPTA_ACHAT"), QStringLiteral("DF_TYPE_TVA_ACHAT"),
    QStringLiteral("TYPE_BIENS"), QStringLiteral("SAP_CODE_NATURE"), QStringLiteral("SAP_CODE_ACTIVITE"), QStringLiteral("SAP_API_TIERS"),
    QStringLiteral("NB_HEURES_FORFAIT"), QStringLiteral("SP_DESCRIPTION_SAP")};

// The columns handed over for writing a stock entry. ID, declared as the key of the same dataset,
// is not among them, so the entry built in BeforePost does not supply one.
const QStringList colonnesStock = {QStringLiteral("ART_CODE"), QStringLiteral("TYPE_STOCK"), QStringLiteral("STOCK_QTE"), QStringLiteral("DF_NUM"),
    QStringLiteral("DATE_MAJ"), QStringLiteral("TYPE_MAJ"), QStringLiteral("SUIVI_STOCK"), QStringLiteral("PRIX_UNIT"), QStringLiteral("UNITE")};

// The column name is also the parameter name in the article queries. The static is built on the
// first call and lives until the program ends, so the returned reference stays valid.
const QString& codeArt()
{
    static const QString c = QStringLiteral("ART_CODE");
    return c;
}

} // namespace

// DefinirRequetes already runs a query, for the VAT rates, so the database connection must be open
// before this object is created.
TMdArticles::TMdArticles(QObject* owner)
    : QObject(owner)
{
    DefinirArticles();
    DefinirTarifs();
    DefinirRequetes();
    DefinirProcedures();
    DefinirCalculMarge();
    DefinirDetailVente();
    DefinirVentesAnnuelles();
}

TMdArticles::~TMdArticles()
{
    // The global pointer is cleared only when it designates this object; destroying another
    // instance leaves the current module reachable.
    if (MdArticles == this)
        MdArticles = nullptr;
}

// Filtre is appended as it stands, so it must begin with a space, bring its own Where and pass
// values as parameters. The rows are read from ARTICLES_TARIFS but written to ARTICLES: columns
// such as ART_PRIX_VENTE or ART_TAR_LIB are therefore selected here and absent from
// colonnesArticle.
QString TMdArticles::TexteListeArticles(const QString& Filtre)
{
    return QStringLiteral("Select A.ART_CODE, A.ART_DESIGNATION, A.ART_PRIX_ACHAT, "
                          "A.DF_TYPE_TVA, A.TYPE_ART, A.DF_NB_LIG, A.ECO_PART, "
                          "A.ART_LIBCOURT, "
                          "A.FOU_CODE, A.ART_MARGE_BRUT, A.ART_PRIX_BRUT, A.ART_PRIX_VENTE, "
                          "A.ART_TAR_DEFAUT, A.ART_TAR_ID, A.ART_TAR_LIB, "
                          "A.MNT_CHARGES, A.ART_REF_FOURNISSEUR, A.ART_STOCK, "
                          "A.ART_STOCK_LIMITE, A.ART_GESTION_STOCK, A.INT_CODE, A.SERV_PERS, "
                          "A.UNIT_J_H, A.ART_FACTURABLE, A.MNT_A_ZERO, A.UNITE, "
                          "A.ART_ALERTE_STOCK, A.ACTIF, A.PRIX_REVIENT, A.ART_CHEM_IMAGE, "
                          "A.ART_PRIX_FORFAIT, A.APPLIQUER_FORFAIT, A.ART_LIEN_WEB, "
                          "A.FAMILLE, A.SOUS_FAMILLE, A.CODE_COMPTA_VENTE, "
                          "A.CODE_COMPTA_ACHAT, A.DF_TYPE_TVA_ACHAT, A.TAR_TVA, A.TYPE_BIENS, A.SAP_CODE_NATURE, "
                          "A.SAP_CODE_ACTIVITE, A.SAP_API_TIERS, A.NB_HEURES_FORFAIT, "
                          "A.SP_DESCRIPTION_SAP "
                          "from ARTICLES_TARIFS A")
        + Filtre + QStringLiteral(" Order By A.ART_CODE, A.ART_TAR_ID");
}

namespace {

// The figures of the list and its print that hang on the rates.
const std::initializer_list<const char*> chiffresListe = {"MNT_CHARGES", "ART_PRIX_VENTE"};

// The print's statement, %1 for its filter: the charges and net price are computed as it is read.
QString TexteListeTarifs()
{
    // The left join keeps an article that has no tariff: it comes out as one row whose tariff
    // columns are null. The filter takes the place of %1, after the join and before the sort, so
    // it must carry its own WHERE.
    return QStringLiteral("Select A.FAMILLE, A.SOUS_FAMILLE, A.ART_CODE, A.ART_LIBCOURT, T.ART_TAR_LIB, A.ART_PRIX_ACHAT, T.PRIX_REVIENT, "
                          "T.ART_MARGE_BRUT, T.ART_PRIX_BRUT, A.TYPE_ART, A.ECO_PART, ")
        + ColonnesStockees(QStringLiteral("T"), chiffresListe)
        + QStringLiteral(
            ", A.ACTIF, T.ART_TAR_ID from ARTICLES A LEFT JOIN ART_TARIF T ON T.ART_CODE = A.ART_CODE%1 Order By A.ART_CODE, T.ART_TAR_ID");
}

// The screen's statement, the same columns in the same order: the procedure gives its rows in
// that order as they are fetched, where the print's sorts them all before its first row.
QString TexteListeEcran()
{
    // All columns hang on the alias A, which also names ARTICLES in the print's statement, so a
    // condition on A.ACTIF fits either text.
    return QStringLiteral("Select A.FAMILLE, A.SOUS_FAMILLE, A.ART_CODE, A.ART_LIBCOURT, A.ART_TAR_LIB, A.ART_PRIX_ACHAT, A.PRIX_REVIENT, "
                          "A.ART_MARGE_BRUT, A.ART_PRIX_BRUT, A.TYPE_ART, A.ECO_PART, ")
        + ColonnesStockees(QStringLiteral("A"), chiffresListe) + QStringLiteral(", A.ACTIF, A.ART_TAR_ID from LISTE_TARIFS_ARTICLES A%1");
}

// The statement given on the filter the conditions hold.
void PreparerListe(const TConditionsRecherche& Conditions, TSQuery& Requete, const QString& Modele)
{
    // The statement and its parameters have to be in place before the query is opened.
    Conditions.Preparer(Requete, Modele);
    Requete.Open();
}

} // namespace

// Builds the conditions from RechercheListe, the search kept by OuvrirListeArticles, and not from
// the window, so they match the last list opened even if the search boxes have changed since.
TConditionsRecherche TMdArticles::ConditionsListe() const
{
    TConditionsRecherche conditions;
    conditions.Contient(QStringLiteral("A.FAMILLE"), QStringLiteral("RECH_FAMILLE"), RechercheListe.Famille);
    conditions.Contient(QStringLiteral("A.SOUS_FAMILLE"), QStringLiteral("RECH_SOUS_FAMILLE"), RechercheListe.SousFamille);
    conditions.Contient(QStringLiteral("A.ART_CODE"), QStringLiteral("RECH_CODE"), RechercheListe.Code);
    conditions.Contient(QStringLiteral("A.ART_LIBCOURT"), QStringLiteral("RECH_LIBELLE"), RechercheListe.Libelle);
    conditions.Etat(RechercheListe.Actifs, QStringLiteral("A.ACTIF"));
    return conditions;
}

void TMdArticles::OuvrirListeArticles(const TRechercheArticles& Recherche)
{
    // The search is stored first because ConditionsListe reads it from the member.
    RechercheListe = Recherche;
    PreparerListe(ConditionsListe(), QrListeArticles, TexteListeEcran());
}

// The print is filtered on the active state alone: the family, code and label searches of the
// screen do not narrow it.
void TMdArticles::OuvrirListeEdition(int Actifs)
{
    TConditionsRecherche conditions;
    conditions.Etat(Actifs, QStringLiteral("A.ACTIF"));
    PreparerListe(conditions, TblArticlesEdition, TexteListeTarifs());
    TblArticlesEdition.First();
}

// Loads one article with its tariffs for the print of its form. The tariff query is closed before
// its parameter changes, so that Open runs it again for this code instead of keeping the rows of
// the previous article.
void TMdArticles::OuvrirFicheEdition(const QString& Code)
{
    OuvrirArticle(Code);
    TblArtTarif.Close();
    TblArtTarif.ParamByName(codeArt()).SetAsString(Code);
    TblArtTarif.Open();
}

// Replaces the statement given in DefinirArticles, which has no filter, by one limited to a single
// code. A code that does not exist leaves the dataset open and empty.
void TMdArticles::OuvrirArticle(const QString& Code)
{
    TblArticles.Close();
    TblArticles.SetSQL(TexteListeArticles(QStringLiteral(" Where A.ART_CODE = :ART_CODE")));
    TblArticles.ParamByName(codeArt()).SetAsString(Code);
    TblArticles.Open();
}

// Declares the article dataset, the list and the initial stock query. The order counts: the fields
// must exist before validators can be attached to them by name, which happens here while the
// dataset is still closed.
void TMdArticles::DefinirArticles()
{
    DeclarerModifiable(TblArticles, UpdArticles, QStringLiteral("TblArticles"), TexteListeArticles(QString()), QStringLiteral("ARTICLES"),
        {codeArt()}, colonnesArticle);
    // Creating the fields by hand lets this method and FormatsPrix find them before any row is
    // read. The labels serve in the messages too: BeforePost quotes the one of ART_LIBCOURT when
    // it is blank.
    DeclarerChamps(TblArticles,
        {{"ART_CODE", ftString, 15, "Code Article"}, {"ART_DESIGNATION", ftMemo, 0, "Description"},
            {"ART_PRIX_ACHAT", ftFloat, 0, "Prix d'achat ou Prix unitaire"}, {"TYPE_ART", ftString, 8, "Type de l'article"},
            {"ECO_PART", ftString, 15}, {"ART_LIBCOURT", ftString, 100, "Libellé de l'article"}, {"FAMILLE", ftString, 7},
            {"ART_GESTION_STOCK", ftString, 1}, {"INT_CODE", ftString, 7, "Intervenant Services à la Personne "},
            {"SAP_CODE_NATURE", ftString, 3, "Code Nature"}, {"SAP_CODE_ACTIVITE", ftString, 7, "Code activité"}, {"DF_TYPE_TVA_ACHAT", ftString, 2},
            {"DF_TYPE_TVA", ftString, 2}, {"PRIX_REVIENT", ftFloat}, {"ART_PRIX_BRUT", ftFloat}, {"ART_PRIX_VENTE", ftFloat},
            {"ART_MARGE_BRUT", ftFloat}, {"MNT_CHARGES", ftFloat}});
    // The four calculated fields are filled by TblArticlesCalcFields. They are neither in the
    // select nor in colonnesArticle, so they are not written to the database.
    TblArticles.AddField(QStringLiteral("MONTANT_TTC"), ftFloat, 0, fkCalculated);
    TblArticles.AddField(QStringLiteral("POURC_TVA_ACHAT"), ftFloat, 0, fkCalculated);
    TblArticles.AddField(QStringLiteral("POURC_TVA_VENTE"), ftFloat, 0, fkCalculated);
    TblArticles.AddField(QStringLiteral("MNT_ECO_PART"), ftFloat, 0, fkCalculated).SetDisplayLabel(QStringLiteral("Montant éco-participation"));

    TblArticles.OnNewRecord = [this](TDataSet& ds) { TblArticlesNewRecord(ds); };
    TblArticles.BeforePost = [this](TDataSet& ds) { TblArticlesBeforePost(ds); };
    TblArticles.AfterPost = [this](TDataSet& ds) { TblArticlesAfterPost(ds); };
    TblArticles.AfterScroll = [this](TDataSet& ds) { TblArticlesAfterScroll(ds); };
    // Cancelling can bring back another article type without moving to another row, so the
    // controls are refreshed through the same handler as a scroll.
    TblArticles.AfterCancel = [this](TDataSet& ds) { TblArticlesAfterScroll(ds); };
    // The handlers are attached once, whether or not the list window exists, so its pointer is
    // tested at each call and not here.
    const auto boutonsListe = [this](TDataSet&) {
        if (!ListeArticles)
            return;
        ListeArticles->MajBoutonsNavigation();
        ListeArticles->ActiverBoutons();
    };
    QrListeArticles.AfterScroll = boutonsListe;
    QrListeArticles.AfterCancel = boutonsListe;
    DsListeArticles.SetDataSet(&QrListeArticles);
    TblArticles.OnCalcFields = [this](TDataSet& ds) { TblArticlesCalcFields(ds); };
    TblArticles.OnUpdateError
        = [](TDataSet& ds, const std::exception& e, TUpdateKind, TUpdateAction& action) { GestionErreurMiseAJour(e, action, ds, {codeArt()}); };
    // The purchase price and the eco-participation both enter the tariffs, so a change to either
    // recomputes them. Assignments made by code run the validators as well, which is why the bulk
    // assignments below cut them with TValidateursCoupes.
    auto recalculer = [this](TField&) { RecalculerTarifsArticle(); };
    TblArticles.FieldByName(QStringLiteral("ART_PRIX_ACHAT")).OnValidate = recalculer;
    TblArticles.FieldByName(QStringLiteral("ECO_PART")).OnValidate = recalculer;
    TblArticles.FieldByName(QStringLiteral("TYPE_ART")).OnValidate = [this](TField& f) { TblArticlesTYPE_ARTValidate(f); };
    TblArticles.FieldByName(QStringLiteral("FAMILLE")).OnValidate = [this](TField& f) { TblArticlesFAMILLEValidate(f); };
    // The label is copied into the description only while the description is empty. Entering "Vis
    // 4 mm" on a new article fills both; correcting the label to "Vis 5 mm" afterwards leaves the
    // description at "Vis 4 mm".
    TblArticles.FieldByName(QStringLiteral("ART_LIBCOURT")).OnValidate = [](TField& f) {
        TField& description = f.DataSet().FieldByName(QStringLiteral("ART_DESIGNATION"));
        if (description.AsString().isEmpty())
            description.SetAsString(f.AsString());
    };
    TblArticles.FieldByName(QStringLiteral("ART_GESTION_STOCK")).OnValidate = [this](TField&) {
        if (FicheArticle)
            FicheArticle->MajControlesType();
    };
    TblArticles.FieldByName(QStringLiteral("SAP_CODE_NATURE")).OnValidate = [this](TField& f) { TblArticlesSAP_CODE_NATUREValidate(f); };
    TblArticles.FieldByName(QStringLiteral("SAP_CODE_ACTIVITE")).OnValidate = [this](TField& f) { TblArticlesSAP_CODE_ACTIVITEValidate(f); };
    DsArticles.SetDataSet(&TblArticles);
    // ART_PRIX_VENTE and MNT_CHARGES are not declared in this list: they are the two figures of
    // chiffresListe, handed to CalculerChargesTarifs just below.
    DeclarerChamps(QrListeArticles,
        {{"ART_PRIX_ACHAT", ftFloat}, {"PRIX_REVIENT", ftFloat}, {"ART_PRIX_BRUT", ftFloat}, {"ART_MARGE_BRUT", ftFloat},
            {"ART_CODE", ftString, 15}});
    CalculerChargesTarifs(QrListeArticles, chiffresListe);

    // Selects only the opening entries of one article, newest first. BeforePost relies on this
    // filter: an empty result means that the opening stock has not been entered yet, whatever
    // other movements the article has.
    DeclarerModifiable(TblDetailStock, UpdDetailStock, QStringLiteral("TblDetailStock"),
        QStringLiteral("SELECT * FROM STOCK WHERE ART_CODE = :ART_CODE AND TYPE_MAJ = "
                       "'Initialisation Stock' AND TYPE_STOCK = 'Entree' "
                       "ORDER BY ID DESC"),
        QStringLiteral("STOCK"), {QStringLiteral("ID")}, colonnesStock);
}

// Declares the lookups of the form. Those without a parameter are opened together by OuvrirListes;
// those with one are closed, given their value and opened again at each use.
void TMdArticles::DefinirRequetes()
{
    DeclarerLecture(QrTypeArt, QStringLiteral("QrTypeArt"), QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_ART'"));
    DeclarerLecture(QREcoPart, QStringLiteral("QREcoPart"), QStringLiteral("SELECT CODE, LIBELLE, MONTANT FROM ECO_PART ORDER BY CODE"));
    DeclarerLecture(QrUnite, QStringLiteral("QrUnite"), QStringLiteral("SELECT CODE, LIBELLE FROM UNITE ORDER BY CODE"));
    DeclarerLecture(QrFamille, QStringLiteral("QrFamille"), QStringLiteral("SELECT * FROM FAMILLE ORDER BY CODE_FAMILLE"));
    // Depends on the chosen family, so it is not among the lists opened by OuvrirListes: the
    // parameter has to be set first.
    DeclarerLecture(QrSousFamille, QStringLiteral("QrSousFamille"),
        QStringLiteral("SELECT * FROM SOUS_FAMILLE WHERE CODE_FAMILLE = "
                       ":CODE_FAMILLE ORDER BY CODE_SOUS_FAMILLE"));
    DeclarerLecture(QrRechFamille, QStringLiteral("QrRechFamille"), QStringLiteral("SELECT * FROM FAMILLE WHERE CODE_FAMILLE = :CODE_FAMILLE"));
    DeclarerLecture(QrFournisseur, QStringLiteral("QrFournisseur"), QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR ORDER BY FOU_CODE"));
    // Starts with the active articles. OuvrirListeEdition builds the statement again with the
    // state asked for.
    DeclarerLecture(TblArticlesEdition, QStringLiteral("TblArticlesEdition"), TexteListeTarifs().arg(QStringLiteral(" WHERE A.ACTIF = 'T'")));
    CalculerChargesTarifs(TblArticlesEdition, chiffresListe);
    DeclarerLecture(QrRechEcoPart, QStringLiteral("QrRechEcoPart"), QStringLiteral("SELECT CODE, LIBELLE FROM ECO_PART WHERE CODE = :CODE"));
    DeclarerLecture(QrRechFournisseur, QStringLiteral("QrRechFournisseur"),
        QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR WHERE FOU_CODE = :FOU_CODE"));
    DeclarerLecture(QrIntervenant, QStringLiteral("QrIntervenant"),
        QStringLiteral("SELECT INT_CODE, INT_PRENOM || ' - ' || INT_NOM AS "
                       "PRENOM_NOM FROM INTERVENANT ORDER BY INT_CODE"));
    DeclarerLecture(QrTVA, QStringLiteral("QrTVA"),
        QStringLiteral("SELECT * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND TVA_VENTE "
                       "= 'T' ORDER BY DF_TYPE_TVA"));
    DeclarerLecture(QrTVAAchat, QStringLiteral("QrTVAAchat"),
        QStringLiteral("SELECT * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND "
                       "TVA_ACHAT = 'T' ORDER BY DF_TYPE_TVA"));
    // Several rates may be marked as default. The rows are sorted by code and TblArticlesNewRecord
    // takes the first, so the lowest code wins.
    DeclarerLecture(QrTVADefaut, QStringLiteral("QrTVADefaut"),
        QStringLiteral("SELECT DF_TYPE_TVA FROM TVA WHERE TVA_DEFAULT = 'T' "
                       "AND DF_CODE_ACTIF = 'T' ORDER BY DF_TYPE_TVA"));
    DeclarerLecture(QrCodeComptaAchat, QStringLiteral("QrCodeComptaAchat"),
        QStringLiteral("SELECT NUMERO, NOM FROM PLAN_COMPTABLE WHERE TYPE_COMPTE_DETAILLE "
                       "= 'Autres frais de service divers' "
                       "AND ACTIF = 'T' AND NUMERO LIKE '6%' ORDER BY NUMERO"));
    // This query and QrSAPRechNature read the same table in opposite directions: here from a
    // nature to its activities, there from an activity to its nature.
    DeclarerLecture(QrSAPRechActivite, QStringLiteral("QrSAPRechActivite"),
        QStringLiteral("SELECT * FROM SAP_ACTIVITES WHERE "
                       "CODE_REF_NATURE = :CODE_REF_NATURE"));
    DeclarerLecture(QrSAPRechNature, QStringLiteral("QrSAPRechNature"), QStringLiteral("SELECT * FROM SAP_ACTIVITES WHERE ACTIVITE = :ACTIVITE"));
    DeclarerLecture(QrRechParamSP, QStringLiteral("QrRechParamSP"), QStringLiteral("SELECT * FROM SERV_PERS"));
    // One row is enough, since the result is only tested for being empty or not.
    DeclarerLecture(QrRechInterventions, QStringLiteral("QrRechInterventions"),
        QStringLiteral("SELECT FIRST 1 ID FROM INTERVENTIONS WHERE ART_CODE = :ART_CODE"));
    DeclarerLecture(QrTestArticle, QStringLiteral("QrTestArticle"), QStringLiteral("SELECT ART_CODE FROM ARTICLES WHERE ART_CODE = :ART_CODE"));

    // Only the first entry spells out std::pair; it sets the element type that the bare braces
    // after it are converted to.
    for (auto [source, requete] : {std::pair{&DsTypeArt, &QrTypeArt}, {&DsEcoPArt, &QREcoPart}, {&DsUnite, &QrUnite}, {&DsFamille, &QrFamille},
             {&DsSousFamille, &QrSousFamille}, {&DsFournisseur, &QrFournisseur}, {&DsIntervenant, &QrIntervenant}, {&DsTVA, &QrTVA},
             {&DsTVAAchat, &QrTVAAchat}, {&DsCompteComptaVente, &QrCompteComptaVente}, {&DsCodeComptaAchat, &QrCodeComptaAchat}})
        source->SetDataSet(requete);

    // The VAT rates of the calculated fields, read once.
    TSQuery taux;
    // No filter on DF_CODE_ACTIF, unlike the lists offered in the form: an article that still
    // carries a deactivated code keeps its rate in the calculated fields.
    taux.SetSQL(QStringLiteral("SELECT DF_TYPE_TVA, DF_TVA_POURC FROM TVA"));
    taux.Open();
    for (taux.First(); !taux.Eof(); taux.Next())
        tauxTVA_[taux.Fields(0).AsString()] = taux.Fields(1).AsFloat();
}

// Ties each procedure object to its database name. The methods at the end of the module then pass
// the arguments by parameter name through ExecuterProcedure.
void TMdArticles::DefinirProcedures()
{
    DeclarerProcedure(SpCalculPrix, QStringLiteral("SpCalculPrix"), QStringLiteral("ART_CALCUL_PRIX"));
    DeclarerProcedure(SpCalculMarge, QStringLiteral("SpCalculMarge"), QStringLiteral("ART_CALCUL_MARGE"));
    DeclarerProcedure(SPMargeBrute, QStringLiteral("SPMargeBrute"), QStringLiteral("ART_MARGE_BRUTE"));
    DeclarerProcedure(SpNumID_Tarif, QStringLiteral("SpNumID_Tarif"), QStringLiteral("ID_TARIF"));
    DeclarerProcedure(SpModCodeArt, QStringLiteral("SpModCodeArt"), QStringLiteral("MOD_CODE_ART"));
    DeclarerProcedure(SpRechCodeArt, QStringLiteral("SpRechCodeArt"), QStringLiteral("RECH_UTIL_ART"));
    DeclarerProcedure(SpSuppArticles, QStringLiteral("SpSuppArticles"), QStringLiteral("SUPP_ARTICLES"));
    DeclarerProcedure(SpMajTarifArticle, QStringLiteral("SpMajTarifArticle"), QStringLiteral("MAJ_TARIF_ARTICLES"));
    DeclarerProcedure(SpArticlesActif, QStringLiteral("SpArticlesActif"), QStringLiteral("ARTICLE_ACT"));
    DeclarerProcedure(SpDupliquer, QStringLiteral("SpDupliquer"), QStringLiteral("DUPLIQUER_ARTICLE"));
}

// Each list is closed before it is opened, so calling this again picks up rows added or changed in
// the meantime. It also rebuilds the eco-participation amounts; until it has run, that map is
// empty and the amounts come out as 0.
void TMdArticles::OuvrirListes()
{
    for (TSQuery* q : {&QrTypeArt, &QREcoPart, &QrUnite, &QrFamille, &QrFournisseur, &QrIntervenant, &QrTVA, &QrTVAAchat, &QrCodeComptaAchat}) {
        q->Close();
        q->Open();
    }
    // Emptied before the refill, otherwise a code deleted from ECO_PART would keep its old amount.
    montantsEcoPart_.clear();
    for (QREcoPart.First(); !QREcoPart.Eof(); QREcoPart.Next())
        montantsEcoPart_[QREcoPart.FieldByName(QStringLiteral("CODE")).AsString()] = QREcoPart.FieldByName(QStringLiteral("MONTANT")).AsFloat();
    // The loop leaves the query after its last row, while the form's list uses the same query
    // through DsEcoPArt, so it is put back on the first one.
    QREcoPart.First();
}

// Sets how prices and amounts are shown and typed, with two or three decimals for the prices and
// two for the other amounts. Calling it again replaces the handlers, so the setting can change
// while the module is in use. The fields must have been declared beforehand.
void TMdArticles::FormatsPrix(bool TroisDecimales)
{
    const QString prix = TroisDecimales ? QStringLiteral("### ##0.000") : QStringLiteral("### ##0.00");
    const QString saisie = TroisDecimales ? QStringLiteral("0.000") : QStringLiteral("0.00");
    // The masks are captured by value because the handler outlives this call. A null field gives
    // an empty text rather than 0.00, and the trim removes the blank that the space between digit
    // groups can leave in front of a small figure.
    const auto formater = [](TField& champ, const QString& affichage, const QString& edition) {
        champ.OnGetText = [affichage, edition](TField& Sender, QString& Text, bool DisplayText) {
            Text = Sender.IsNull() ? QString() : FormatFloat(DisplayText ? affichage : edition, Sender.AsFloat()).trimmed();
        };
    };
    // The three sections are for positive, negative and zero values: an amount of 0 shows as a
    // dash, and as 0.00 while it is being edited. The price mask has a single section, so a zero
    // price stays visible as 0.00.
    const QString montant = QStringLiteral("### ##0.00;-### ##0.00;-");
    for (const char* nom : {"ART_PRIX_ACHAT", "PRIX_REVIENT", "ART_PRIX_BRUT", "ART_PRIX_VENTE"}) {
        formater(TblArticles.FieldByName(QString::fromUtf8(nom)), prix, saisie);
        formater(QrListeArticles.FieldByName(QString::fromUtf8(nom)), prix, saisie);
    }
    for (const char* nom : {"ART_MARGE_BRUT", "MNT_CHARGES"})
        formater(QrListeArticles.FieldByName(QString::fromUtf8(nom)), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    for (const char* nom : {"ART_MARGE_BRUT", "MNT_CHARGES", "MONTANT_TTC", "MNT_ECO_PART"})
        formater(TblArticles.FieldByName(QString::fromUtf8(nom)), montant, QStringLiteral("0.00"));
    for (const char* nom : {"PRIX_REVIENT", "ART_PRIX_BRUT", "ART_PRIX_VENTE", "ART_PRIX_FORFAIT"})
        formater(TblArtTarif.FieldByName(QString::fromUtf8(nom)), prix, saisie);
    for (const char* nom :
        {"ART_MARGE_BRUT", "MNT_CHARGES_SOC", "MNT_CONT_FORM", "MNT_FRAIS_CHAMBRE", "MNT_CHARGES", "MARGE_NETTE", "MARGE_NET_EUROS", "MONTANT_TTC"})
        formater(TblArtTarif.FieldByName(QString::fromUtf8(nom)), montant, QStringLiteral("0.00"));
}

// Returns whether the code is known, because the rate alone cannot tell: an unknown code and a
// code whose rate is zero both give 0 in Taux.
bool TMdArticles::TauxTVA(const QString& Code, double& Taux) const
{
    const auto trouve = tauxTVA_.find(Code);
    Taux = trouve == tauxTVA_.end() ? 0 : trouve->second;
    return trouve != tauxTVA_.end();
}

// Works on the current row of TblArticles. A code that is missing from the map counts as no
// eco-participation, not as an error.
double TMdArticles::MontantEcoPart() const
{
    const auto trouve = montantsEcoPart_.find(TblArticles.FieldByName(QStringLiteral("ECO_PART")).AsString());
    return trouve == montantsEcoPart_.end() ? 0 : trouve->second;
}

// Example: at a price of 9.99 and a purchase rate of 20, MONTANT_TTC is 9.99 x 1.2 = 11.988,
// rounded to 11.99. When the company is not subject to VAT or the purchase code is unknown, the
// field takes the price unchanged and unrounded.
void TMdArticles::TblArticlesCalcFields(TDataSet& ds)
{
    const bool assujetti = Entreprise && Entreprise->WAssujettiTVA();
    double tauxAchat = 0, tauxVente = 0;
    const bool achatConnu = assujetti && TauxTVA(ds.FieldByName(QStringLiteral("DF_TYPE_TVA_ACHAT")).AsString(), tauxAchat);
    // The result is not tested: an unknown sale code leaves the rate at 0, and no amount is
    // derived from it here.
    if (assujetti)
        TauxTVA(ds.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString(), tauxVente);
    const double prixAchat = ds.FieldByName(QStringLiteral("ART_PRIX_ACHAT")).AsFloat();
    ds.FieldByName(QStringLiteral("MONTANT_TTC")).SetAsFloat(achatConnu ? arrondi(prixAchat * (tauxAchat / 100 + 1), 2) : prixAchat);
    ds.FieldByName(QStringLiteral("POURC_TVA_ACHAT")).SetAsFloat(assujetti ? tauxAchat : 0);
    ds.FieldByName(QStringLiteral("POURC_TVA_VENTE")).SetAsFloat(assujetti ? tauxVente : 0);
    // Read from the dataset received rather than through MontantEcoPart, which looks at the
    // current row of TblArticles.
    const auto eco = montantsEcoPart_.find(ds.FieldByName(QStringLiteral("ECO_PART")).AsString());
    ds.FieldByName(QStringLiteral("MNT_ECO_PART")).SetAsFloat(eco == montantsEcoPart_.end() ? 0 : eco->second);
}

// Gives a new article its defaults: first the type from the company's activity, then the fixed
// values, then the VAT codes.
void TMdArticles::TblArticlesNewRecord(TDataSet& ds)
{
    // The row keeps this provisional code until AppliquerCodeArticle replaces it, in the article
    // and in its tariff rows, by the one typed in the form.
    ds.FieldByName(codeArt()).SetAsString(CodeArticleProvisoire);
    {
        // Without this cut, the zero price and the default eco-participation would each recompute
        // the tariffs, and the default family would ask the user whether to apply its values.
        const TValidateursCoupes coupes(ds, {"ART_PRIX_ACHAT", "ECO_PART", "FAMILLE"});
        ds.FieldByName(QStringLiteral("ART_PRIX_ACHAT")).SetAsFloat(0);
        static const QList<int> biens = {0, 5, 10, 15, 20, 30, 45, 55, 65};
        static const QList<int> services = {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67};
        // Without a company the activity is -1, which is in neither list, so neither type is
        // preselected.
        const int activite = Entreprise ? Entreprise->WActivite() : -1;
        // TYPE_ART is not among the cut validators, so its handler runs and sets the fields that
        // go with the type. The table of defaults is applied afterwards and has the last word on
        // those it also contains, such as ECO_PART or SERV_PERS.
        ds.FieldByName(QStringLiteral("TYPE_ART"))
            .SetAsString(biens.contains(activite) ? QStringLiteral("Biens")
                    : services.contains(activite) ? QStringLiteral("Services")
                                                  : QString(QStringLiteral("")));
        const std::pair<const char*, QVariant> defauts[]
            = {{"DF_NB_LIG", 1}, {"ECO_PART", QStringLiteral("")}, {"FOU_CODE", QStringLiteral("")}, {"ART_GESTION_STOCK", QStringLiteral("F")},
                {"ART_STOCK", 0.0}, {"ART_STOCK_LIMITE", 0.0}, {"SERV_PERS", QStringLiteral("F")}, {"INT_CODE", QStringLiteral(" ")},
                {"UNIT_J_H", -1}, {"ART_FACTURABLE", QStringLiteral("T")}, {"UNITE", QStringLiteral("")}, {"ART_ALERTE_STOCK", QStringLiteral("F")},
                {"ACTIF", QStringLiteral("T")}, {"FAMILLE", QStringLiteral("")}, {"SOUS_FAMILLE", QStringLiteral("")},
                {"ART_LIBCOURT", QStringLiteral("")}, {"ART_LIEN_WEB", QStringLiteral("")}, {"SAP_CODE_NATURE", QStringLiteral("")},
                {"SAP_CODE_ACTIVITE", QStringLiteral("")}, {"SAP_API_TIERS", QStringLiteral("T")}, {"NB_HEURES_FORFAIT", 0.0}};
        for (const auto& [nom, valeur] : defauts) {
            // Each default is written with the validator of its own field cut. ART_GESTION_STOCK,
            // ART_LIBCOURT and the SAP codes are not covered by the outer cut, and their handlers
            // are meant for entries made by the user.
            const TValidateursCoupes sansEffet(ds, {nom});
            ds.FieldByName(QString::fromUtf8(nom)).SetValue(valeur);
        }
        ds.FieldByName(QStringLiteral("SP_DESCRIPTION_SAP"))
            .SetAsString(Entreprise && Entreprise->WSpDescriptionSAP() ? QStringLiteral("T") : QStringLiteral("F"));
    }
    // A company not subject to VAT, or no company at all, gets the code 00 for both sale and
    // purchase; otherwise both start from the default rate.
    QString tva = QStringLiteral("00");
    if (Entreprise && Entreprise->WAssujettiTVA()) {
        QrTVADefaut.Close();
        QrTVADefaut.Open();
        tva = QrTVADefaut.IsEmpty() ? QString(QStringLiteral("")) : QrTVADefaut.Fields(0).AsString();
    }
    ds.FieldByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(tva);
    ds.FieldByName(QStringLiteral("DF_TYPE_TVA_ACHAT")).SetAsString(tva);
}

void TMdArticles::AllerA(int Page, const QString& Controle)
{
    if (FicheArticle)
        FicheArticle->Montrer(Page, Controle);
}

// Refuses the save: the message comes first, then the form goes to the page and control at fault,
// then Abort leaves by an exception. Callers rely on this and have no return after the call, so a
// version that returned normally would let the remaining checks and the save go on.
void TMdArticles::RefusArticle(const QString& Message, int Page, const QString& Controle)
{
    MessageDlgErreur(Message);
    AllerA(Page, Controle);
    Abort();
}

// Same course as RefusArticle for a required field left blank, with the message made from the
// field itself.
void TMdArticles::RefusArticleChamp(TField& Champ, int Page, const QString& Controle)
{
    ErreurChampAlphaNonRenseigne(Champ);
    AllerA(Page, Controle);
    Abort();
}

// Runs the checks in order and stops at the first refusal. Pure refusals go through RefusArticle
// or RefusArticleChamp; doubtful but allowed cases ask for confirmation and abort only if the user
// declines. The page numbers are those FicheArticle->Montrer expects.
void TMdArticles::TblArticlesBeforePost(TDataSet& ds)
{
    auto champ = [&ds](const char* nom) -> TField& { return ds.FieldByName(QString::fromUtf8(nom)); };
    auto texte = [&champ](const char* nom) { return champ(nom).AsString(); };
    // With the form open, the code checked is the one typed, since the row may still hold the
    // provisional one. The stock and tariff steps further down read ART_CODE from the row, so the
    // typed code must have been copied there before the post.
    const QString code = FicheArticle ? FicheArticle->CodeSaisi() : texte("ART_CODE");
    const QString obligatoire = QStringLiteral("Le champ \"%1\" est obligatoire");
    if (code.trimmed().isEmpty())
        RefusArticle(obligatoire.arg(QStringLiteral("<B> Code Article </B>")), 0, QStringLiteral("EdArtCode"));
    // Limited to insertion: an existing article would find its own row and be refused as a
    // duplicate.
    if (ds.State() == dsInsert) {
        QrTestArticle.Close();
        QrTestArticle.ParamByName(codeArt()).SetAsString(code);
        QrTestArticle.Open();
        if (!QrTestArticle.IsEmpty())
            RefusArticle(QStringLiteral("L'article saisi existe déjà, veuillez vérifier votre saisie"), 0, QStringLiteral("EdArtCode"));
    }
    if (texte("ART_LIBCOURT").trimmed().isEmpty())
        RefusArticle(
            obligatoire.arg(QStringLiteral("<B>") + champ("ART_LIBCOURT").DisplayLabel() + QStringLiteral("</B>")), 0, QStringLiteral("EdLibCourt"));
    if (texte("ART_DESIGNATION").trimmed().isEmpty())
        RefusArticleChamp(champ("ART_DESIGNATION"), 0, QStringLiteral("rve"));
    if (texte("TYPE_ART").trimmed().isEmpty())
        RefusArticleChamp(champ("TYPE_ART"), 0, QStringLiteral("EdTypeArt"));
    const bool biens = texte("TYPE_ART") == QStringLiteral("Biens");
    // A zero purchase price is questioned only for goods, and only under the single price setting.
    // It is a confirmation, so an article that really costs nothing can still be saved.
    if (biens && ParamGeneraux && ParamGeneraux->WArtPuUnique() && champ("ART_PRIX_ACHAT").AsFloat() == 0
        && !MessageDlgInfoAsk(
            QStringLiteral("Le prix d'achat pour cet article n'est pas renseigné"), QStringLiteral("Confirmez-vous votre saisie ?"))) {
        AllerA(0, QStringLiteral("EdArtNP"));
        Abort();
    }
    // Creates the opening stock once. With stock management on, a quantity of 10 in the form and
    // no opening entry yet, one entry of 10 is added at the purchase price; at the next save the
    // query finds that entry and adds nothing. Without the form the quantity is 0, so no entry is
    // made.
    if (texte("ART_GESTION_STOCK") == QStringLiteral("T")) {
        TblDetailStock.Close();
        TblDetailStock.ParamByName(codeArt()).SetAsString(texte("ART_CODE"));
        TblDetailStock.Open();
        const double quantite = FicheArticle ? FicheArticle->QuantiteInitiale() : 0;
        if (TblDetailStock.IsEmpty() && quantite > 0) {
            TblDetailStock.Append();
            // The milliseconds are taken off when the date is stored below: 14:05:07.321 minus 321
            // ms gives 14:05:07.000.
            const QDateTime maintenant = QDateTime::currentDateTime();
            // The running balance is the database's, written under the article's stock lock.
            const std::pair<const char*, QVariant> valeurs[] = {{"ART_CODE", texte("ART_CODE")}, {"TYPE_STOCK", QStringLiteral("Entree")},
                {"STOCK_QTE", quantite}, {"DF_NUM", QStringLiteral("")}, {"DATE_MAJ", maintenant.addMSecs(-maintenant.time().msec())},
                {"TYPE_MAJ", QStringLiteral("Initialisation Stock")}, {"PRIX_UNIT", champ("ART_PRIX_ACHAT").AsFloat()}, {"UNITE", texte("UNITE")}};
            for (const auto& [nom, valeur] : valeurs)
                TblDetailStock.FieldByName(QString::fromUtf8(nom)).SetValue(valeur);
            // This post only completes the row in the dataset; EcrireArticle sends it on with the
            // article and its tariffs.
            TblDetailStock.Post();
        }
    }
    if (texte("TYPE_ART") == QStringLiteral("Services") && texte("SERV_PERS") != QStringLiteral("T")) {
        QrRechParamSP.Close();
        QrRechParamSP.Open();
        // Accumulated over all the rows: a single one with either approval set to T is enough for
        // the company to count as declared.
        bool declare = false;
        for (QrRechParamSP.First(); !QrRechParamSP.Eof(); QrRechParamSP.Next())
            declare = declare || QrRechParamSP.FieldByName(QStringLiteral("SP_AGR_SIMPLE")).AsString() == QStringLiteral("T")
                || QrRechParamSP.FieldByName(QStringLiteral("SP_AGR_QUALITE")).AsString() == QStringLiteral("T");
        if (declare
            && !MessageDlgInfoAsk(QStringLiteral("Vous êtes déclaré(e) en Service à la Personne, mais vous n'avez "
                                                 "pas déclaré cette prestation en Service à la Personne"),
                QStringLiteral("Confirmez-vous votre saisie ?"))) {
            AllerA(5, QStringLiteral("CbxServPers"));
            Abort();
        }
    }
    if (texte("SERV_PERS") == QStringLiteral("T")) {
        if (texte("INT_CODE").trimmed().isEmpty())
            RefusArticleChamp(champ("INT_CODE"), 5, QStringLiteral("EdIntervenant"));
        // -1 is the default given to a new article and means that no unit was chosen. 2 is the
        // flat rate, which needs its equivalent in hours: 2 with 0 hours is refused, 2 with 3.5
        // hours passes.
        const int unite = champ("UNIT_J_H").AsInteger();
        if (unite == -1)
            RefusArticle(QStringLiteral("Vous devez sélectionner l'unité pour cette prestation "
                                        "(Heure, Journée ou forfait)"),
                5, QStringLiteral("RGUniteSP"));
        if (unite == 2 && champ("NB_HEURES_FORFAIT").AsFloat() == 0)
            RefusArticle(QStringLiteral("Vous devez renseigner l'équivalent en heure(s) du forfait"), 5, QStringLiteral("EdNbHeureForfait"));
        // The unit may change as long as no intervention uses the article. The comparison is with
        // the unit kept by the form, so saving an unchanged unit does not query the interventions,
        // and without the form the check is skipped.
        if (FicheArticle && unite != FicheArticle->UniteOuverture()) {
            QrRechInterventions.Close();
            QrRechInterventions.ParamByName(codeArt()).SetAsString(texte("ART_CODE"));
            QrRechInterventions.Open();
            if (!QrRechInterventions.IsEmpty())
                RefusArticle(QStringLiteral("Cette prestation est déjà utilisée dans des factures, la "
                                            "modification des données relative au paramétrage des "
                                            "services à la personne (unité de la prestation) n'est pas "
                                            "autorisée. Veuillez créer une nouvelle prestation"),
                    5, QStringLiteral("RGUniteSP"));
        }
        if (texte("SAP_API_TIERS") == QStringLiteral("T") && texte("SAP_CODE_NATURE").trimmed().isEmpty())
            RefusArticleChamp(champ("SAP_CODE_NATURE"), 5, QStringLiteral("EdCodeNature"));
    }
    // An active tariff dataset is left as it is: reopening it would read the rows from the
    // database again and lose tariffs typed in the form but not yet written.
    if (!TblArtTarif.Active()) {
        TblArtTarif.ParamByName(codeArt()).SetAsString(texte("ART_CODE"));
        TblArtTarif.Open();
    }
    // A billable article needs at least one tariff; one that is not billable may have none.
    if (TblArtTarif.IsEmpty() && texte("ART_FACTURABLE") == QStringLiteral("T")) {
        if (FicheArticle)
            FicheArticle->AnnulerResultat();
        RefusArticle(QStringLiteral("Vous devez renseigner au moins un tarif"), 1, QStringLiteral("DbgTarif"));
    }
}

void TMdArticles::TblArticlesAfterPost(TDataSet&)
{
    EcrireArticle();
}

// Hands the pending changes of the article, its tariffs and its stock entry over in one call, so
// the three are accepted or refused together. A refusal is turned into Abort, so that the post
// does not end as if it had succeeded.
void TMdArticles::EcrireArticle()
{
    EcrireSousNumerosTarifs([this] {
        if (!ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblArticles, &TblArtTarif, &TblDetailStock}))
            Abort();
    });
}

void TMdArticles::TblArticlesAfterScroll(TDataSet&)
{
    if (FicheArticle)
        FicheArticle->MajControlesType();
}

// Clears what does not suit the new type. Going from goods with a stock of 12 to a service sets
// the stock to 0 and stock management to F, so BeforePost no longer looks for an opening entry.
// Going to goods withdraws the personal service flag and its worker.
void TMdArticles::TblArticlesTYPE_ARTValidate(TField& Sender)
{
    TDataSet& ds = Sender.DataSet();
    if (Sender.AsString() != QStringLiteral("Biens")) {
        ds.FieldByName(QStringLiteral("ECO_PART")).SetAsString(QStringLiteral("Aucun"));
        ds.FieldByName(QStringLiteral("ART_GESTION_STOCK")).SetAsString(QStringLiteral("F"));
        ds.FieldByName(QStringLiteral("ART_STOCK")).SetAsFloat(0);
        ds.FieldByName(QStringLiteral("ART_STOCK_LIMITE")).SetAsFloat(0);
    } else {
        ds.FieldByName(QStringLiteral("SERV_PERS")).SetAsString(QStringLiteral("F"));
        ds.FieldByName(QStringLiteral("INT_CODE")).SetAsString(QStringLiteral(""));
    }
    if (FicheArticle)
        FicheArticle->MajControlesType();
    // Needed for both branches: the change to goods does not touch a field whose validator
    // recomputes the tariffs.
    RecalculerTarifsArticle();
}

// Asks before applying the family's defaults; declining keeps the new family and leaves the other
// fields alone. The one value taken over is the stock management flag, and only for goods, since
// the other types have it forced to F.
void TMdArticles::TblArticlesFAMILLEValidate(TField& Sender)
{
    if (!MessageDlgInfoAsk(QStringLiteral("Voulez-vous appliquer les valeurs par défaut "
                                          "définies pour cette famille ?")))
        return;
    QrRechFamille.Close();
    QrRechFamille.ParamByName(QStringLiteral("CODE_FAMILLE")).SetAsString(Sender.AsString());
    QrRechFamille.Open();
    TDataSet& ds = Sender.DataSet();
    if (ds.FieldByName(QStringLiteral("TYPE_ART")).AsString() == QStringLiteral("Biens"))
        ds.FieldByName(QStringLiteral("ART_GESTION_STOCK"))
            .SetAsString(
                QrRechFamille.IsEmpty() ? QString(QStringLiteral("")) : QrRechFamille.FieldByName(QStringLiteral("ART_GESTION_STOCK")).AsString());
}

// Uses the same query as the nature validator, so calling it replaces the rows that query held.
bool TMdArticles::NatureAUneSeuleActivite(const QString& CodeNature)
{
    if (CodeNature.trimmed().isEmpty())
        return false;
    QrSAPRechActivite.Close();
    QrSAPRechActivite.ParamByName(QStringLiteral("CODE_REF_NATURE")).SetAsString(CodeNature.trimmed());
    QrSAPRechActivite.Open();
    return QrSAPRechActivite.RecordCount() == 1;
}

// Checks the nature against the reference table and derives the activity where it can. With
// exactly one activity, that activity is filled in and locked in the form; with several, the field
// is left for the user to choose.
void TMdArticles::TblArticlesSAP_CODE_NATUREValidate(TField& Sender)
{
    TDataSet& ds = Sender.DataSet();
    TField& activite = ds.FieldByName(QStringLiteral("SAP_CODE_ACTIVITE"));
    const QString nature = Sender.AsString().trimmed();
    if (nature.isEmpty()) {
        if (FicheArticle && ds.FieldByName(QStringLiteral("SAP_API_TIERS")).AsString() == QStringLiteral("T"))
            FicheArticle->ActiviteModifiable(true);
        return;
    }
    QrSAPRechActivite.Close();
    QrSAPRechActivite.ParamByName(QStringLiteral("CODE_REF_NATURE")).SetAsString(nature);
    QrSAPRechActivite.Open();
    // Writing the activity would otherwise run its own validator, which looks up the nature and
    // writes it back, starting this handler again.
    const TValidateursCoupes coupes(ds, {"SAP_CODE_ACTIVITE"});
    if (QrSAPRechActivite.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Le code nature n'existe pas dans le référentiel des Services à la "
                                        "Personne, veuillez vérifier votre saisie"));
        if (FicheArticle) {
            FicheArticle->Montrer(5, QStringLiteral("EdCodeNature"));
            FicheArticle->ActiviteModifiable(true);
        }
        activite.SetAsString(QStringLiteral(""));
        // Abort rejects the entry, so an unknown nature is not accepted into the field. The
        // activity has been reset just before, as it can no longer match.
        Abort();
    }
    if (QrSAPRechActivite.RecordCount() == 1) {
        const QString code = QrSAPRechActivite.FieldByName(QStringLiteral("ACTIVITE")).AsString();
        if (!code.isEmpty() || FicheArticle)
            activite.SetAsString(code);
        if (FicheArticle)
            FicheArticle->ActiviteModifiable(false);
    }
}

// The reverse of the nature validator: from an activity it finds the nature and writes it. An
// unknown activity shows the message and resets the nature, but returns normally instead of
// aborting.
void TMdArticles::TblArticlesSAP_CODE_ACTIVITEValidate(TField& Sender)
{
    const QString code = Sender.AsString().trimmed();
    if (code.isEmpty())
        return;
    QrSAPRechNature.Close();
    QrSAPRechNature.ParamByName(QStringLiteral("ACTIVITE")).SetAsString(code);
    QrSAPRechNature.Open();
    TDataSet& ds = Sender.DataSet();
    // Cut for the same reason as in the nature validator: each of the two fields sets the other.
    const TValidateursCoupes coupes(ds, {"SAP_CODE_NATURE"});
    if (QrSAPRechNature.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Le code activité n'existe pas dans le référentiel des Services à la "
                                        "Personne, veuillez vérifier votre saisie"));
        if (FicheArticle)
            FicheArticle->Montrer(5, QStringLiteral("EdCodeActivite"));
        ds.FieldByName(QStringLiteral("SAP_CODE_NATURE")).SetAsString(QStringLiteral(""));
        return;
    }
    // When several rows carry this activity, the nature of the first one read is taken.
    QrSAPRechNature.First();
    ds.FieldByName(QStringLiteral("SAP_CODE_NATURE")).SetAsString(QrSAPRechNature.FieldByName(QStringLiteral("CODE_REF_NATURE")).AsString());
}

// Puts the final code into the article and into its tariff rows. The tariff rows are posted one by
// one, while the article is left in edit mode for the caller to post with its checks back in
// place.
void TMdArticles::AppliquerCodeArticle()
{
    const QString code = FicheArticle ? FicheArticle->CodeSaisi() : TblArticles.FieldByName(codeArt()).AsString();
    // The handlers are set aside during the change: posting a tariff row here only alters its key
    // and must not start the checks and follow-up work of a tariff entered by the user.
    auto avantArticle = std::exchange(TblArticles.BeforePost, nullptr);
    auto avantTarif = std::exchange(TblArtTarif.BeforePost, nullptr);
    auto apresTarif = std::exchange(TblArtTarif.AfterPost, nullptr);
    auto remettre = [&] {
        TblArticles.BeforePost = avantArticle;
        TblArtTarif.BeforePost = avantTarif;
        TblArtTarif.AfterPost = apresTarif;
    };
    // A row that has the code already is left as read: rewritten, it would be refused as soon as
    // another workstation changes it, or holds it while it saves.
    try {
        TblArticles.Edit();
        if (TblArticles.FieldByName(codeArt()).AsString() != code)
            TblArticles.FieldByName(codeArt()).SetAsString(code);
        if (TblArtTarif.Active())
            for (TblArtTarif.First(); !TblArtTarif.Eof(); TblArtTarif.Next()) {
                if (TblArtTarif.FieldByName(codeArt()).AsString() == code)
                    continue;
                TblArtTarif.Edit();
                TblArtTarif.FieldByName(codeArt()).SetAsString(code);
                TblArtTarif.Post();
            }
    } catch (...) {
        // Put back on the error path too; otherwise later saves would go through without
        // BeforePost, hence without any check.
        remettre();
        throw;
    }
    remettre();
}

// The procedure answers through its output parameter RESULTAT, read after the execution; any value
// other than T counts as not used.
bool TMdArticles::ArticleUtilise(const QString& Code)
{
    ExecuterProcedure(SpRechCodeArt, {{"ART_CODE", Code}});
    return SpRechCodeArt.ParamByName(QStringLiteral("RESULTAT")).AsString() == QStringLiteral("T");
}

// Does not ask ArticleUtilise first: a caller that wants to keep articles in use has to do so
// before calling.
void TMdArticles::SupprimerArticle(const QString& Code)
{
    ExecuterProcedure(SpSuppArticles, {{"ART_CODE", Code}});
}

void TMdArticles::ActiverArticle(const QString& Code, bool Actif)
{
    ExecuterProcedure(SpArticlesActif, {{"ART_CODE", Code}, {"ACTIF_ART", Actif ? QStringLiteral("T") : QStringLiteral("F")}});
}

// Both codes go to the procedure as received; neither is trimmed or checked here for being blank
// or already taken.
void TMdArticles::DupliquerArticle(const QString& Ancien, const QString& Nouveau)
{
    ExecuterProcedure(SpDupliquer, {{"ART_CODE_ANC", Ancien}, {"ART_CODE_NEW", Nouveau}});
}

// Renames an article already stored, through the database, whereas AppliquerCodeArticle changes
// the rows being edited. Datasets already open keep the former code until they are opened again.
void TMdArticles::ModifierCodeArticle(const QString& Ancien, const QString& Nouveau)
{
    ExecuterProcedure(SpModCodeArt, {{"ANC_ART_CODE", Ancien}, {"NEW_ART_CODE", Nouveau}});
}

// Passes the settings to the procedure as T or F flags, with the current financial year. Without
// general parameters both flags are F, that is two decimals and no single price. Rows already
// loaded are not refreshed here.
void TMdArticles::RecalculerTarifs()
{
    const bool troisDecimales = ParamGeneraux && ParamGeneraux->WParamGeneAppli3Dec();
    const bool prixUnique = ParamGeneraux && ParamGeneraux->WArtPuUnique();
    ExecuterProcedure(SpMajTarifArticle,
        {{"PU3DEC", troisDecimales ? QStringLiteral("T") : QStringLiteral("F")},
            {"ART_PU_UNIQUE", prixUnique ? QStringLiteral("T") : QStringLiteral("F")}, {"EXERCICE", IdExerciceCourant}});
}
