#include "MArticles.h"

#include "ConditionsRecherche.h"
#include "DeclarerChamps.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "ValidateursCoupes.h"

#include <QDateTime>

namespace {

const QString S(const char* texte)
{
    return QString::fromUtf8(texte);
}

// The 33 columns an article is written with, in the order of its insert
// statement.
const QStringList colonnesArticle = {S("ART_CODE"), S("ART_DESIGNATION"), S("ART_PRIX_ACHAT"), S("DF_TYPE_TVA"), S("TYPE_ART"), S("DF_NB_LIG"),
    S("ECO_PART"), S("ART_LIBCOURT"), S("FOU_CODE"), S("ART_REF_FOURNISSEUR"), S("ART_STOCK"), S("ACTIF"), S("ART_STOCK_LIMITE"),
    S("ART_GESTION_STOCK"), S("INT_CODE"), S("SERV_PERS"), S("UNIT_J_H"), S("ART_FACTURABLE"), S("UNITE"), S("ART_ALERTE_STOCK"), S("ART_CHEM_IMAGE"),
    S("ART_LIEN_WEB"), S("FAMILLE"), S("SOUS_FAMILLE"), S("CODE_COMPTA_VENTE"), S("CODE_COMPTA_ACHAT"), S("DF_TYPE_TVA_ACHAT"), S("TYPE_BIENS"),
    S("SAP_CODE_NATURE"), S("SAP_CODE_ACTIVITE"), S("SAP_API_TIERS"), S("NB_HEURES_FORFAIT"), S("SP_DESCRIPTION_SAP")};

const QStringList colonnesStock
    = {S("ART_CODE"), S("TYPE_STOCK"), S("STOCK_QTE"), S("DF_NUM"), S("DATE_MAJ"), S("TYPE_MAJ"), S("SUIVI_STOCK"), S("PRIX_UNIT"), S("UNITE")};

void lecture(TQuery& qr, const QString& sql)
{
    qr.SetSQL(sql);
}

void modifiable(TQuery& qr, TUpdateSQL& upd, const QString& sql, const QString& table, const QStringList& cles, const QStringList& colonnes)
{
    qr.SetSQL(sql);
    qr.WriteThrough(upd, table, cles, colonnes);
}

const QString& codeArt()
{
    static const QString c = S("ART_CODE");
    return c;
}

} // namespace

TMdArticles::TMdArticles(QObject* owner)
    : QObject(owner)
{
    DefinirArticles();
    DefinirTarifs();
    DefinirRequetes();
    DefinirProcedures();
}

TMdArticles::~TMdArticles()
{
    if (MdArticles == this)
        MdArticles = nullptr;
}

QString TMdArticles::TexteListeArticles(const QString& Filtre)
{
    return S("Select A.ART_CODE, A.ART_DESIGNATION, A.ART_PRIX_ACHAT, "
             "A.DF_TYPE_TVA, A.TYPE_ART, A.DF_NB_LIG, A.ECO_PART, "
             "A.ART_LIBCOURT, "
             "A.FOU_CODE, T.ART_MARGE_BRUT, T.ART_PRIX_BRUT, T.ART_PRIX_VENTE, "
             "T.ART_TAR_DEFAUT, T.ART_TAR_ID, T.ART_TAR_LIB, "
             "T.MNT_CHARGES, A.ART_REF_FOURNISSEUR, A.ART_STOCK, "
             "A.ART_STOCK_LIMITE, A.ART_GESTION_STOCK, A.INT_CODE, A.SERV_PERS, "
             "A.UNIT_J_H, A.ART_FACTURABLE, T.MNT_A_ZERO, A.UNITE, "
             "A.ART_ALERTE_STOCK, A.ACTIF, T.PRIX_REVIENT, A.ART_CHEM_IMAGE, "
             "T.ART_PRIX_FORFAIT, T.APPLIQUER_FORFAIT, A.ART_LIEN_WEB, "
             "A.FAMILLE, A.SOUS_FAMILLE, A.CODE_COMPTA_VENTE, "
             "A.CODE_COMPTA_ACHAT, A.DF_TYPE_TVA_ACHAT, T.DF_TYPE_TVA AS "
             "TAR_TVA, A.TYPE_BIENS, A.SAP_CODE_NATURE, "
             "A.SAP_CODE_ACTIVITE, A.SAP_API_TIERS, A.NB_HEURES_FORFAIT, "
             "A.SP_DESCRIPTION_SAP "
             "from ARTICLES A  LEFT JOIN ART_TARIF T ON (A.ART_CODE = "
             "T.ART_CODE)")
        + Filtre + S(" Order By A.ART_CODE, T.ART_TAR_ID");
}

void TMdArticles::OuvrirListeArticles(const TRechercheArticles& Recherche)
{
    TConditionsRecherche conditions;
    conditions.Contient(S("A.FAMILLE"), S("RECH_FAMILLE"), Recherche.Famille);
    conditions.Contient(S("A.SOUS_FAMILLE"), S("RECH_SOUS_FAMILLE"), Recherche.SousFamille);
    conditions.Contient(S("A.ART_CODE"), S("RECH_CODE"), Recherche.Code);
    conditions.Contient(S("A.ART_LIBCOURT"), S("RECH_LIBELLE"), Recherche.Libelle);
    conditions.Etat(Recherche.Actifs, S("A.ACTIF"));
    conditions.Preparer(QrListeArticles,
        S("Select A.FAMILLE, A.SOUS_FAMILLE, A.ART_CODE, A.ART_LIBCOURT, "
          "T.ART_TAR_LIB, A.ART_PRIX_ACHAT, T.PRIX_REVIENT, "
          "T.ART_MARGE_BRUT, T.ART_PRIX_BRUT, T.MNT_CHARGES, T.ART_PRIX_VENTE, "
          "A.ACTIF, T.ART_TAR_ID "
          "from ARTICLES A  LEFT JOIN ART_TARIF T ON (A.ART_CODE = T.ART_CODE)%1"
          " Order By A.ART_CODE, T.ART_TAR_ID"));
    QrListeArticles.Open();
}

void TMdArticles::OuvrirArticle(const QString& Code)
{
    TblArticles.Close();
    TblArticles.SetSQL(TexteListeArticles(S(" Where A.ART_CODE = :ART_CODE")));
    TblArticles.ParamByName(codeArt()).SetAsString(Code);
    TblArticles.Open();
}

void TMdArticles::DefinirArticles()
{
    modifiable(TblArticles, UpdArticles, TexteListeArticles(QString()), S("ARTICLES"), {codeArt()}, colonnesArticle);
    DeclarerChamps(TblArticles,
        {{"ART_CODE", ftString, 15, "Code Article"}, {"ART_DESIGNATION", ftMemo, 0, "Description"},
            {"ART_PRIX_ACHAT", ftFloat, 0, "Prix d'achat ou Prix unitaire"}, {"TYPE_ART", ftString, 8, "Type de l'article"},
            {"ECO_PART", ftString, 15}, {"ART_LIBCOURT", ftString, 100, "Libellé de l'article"}, {"FAMILLE", ftString, 7},
            {"ART_GESTION_STOCK", ftString, 1}, {"INT_CODE", ftString, 7, "Intervenant Services à la Personne "},
            {"SAP_CODE_NATURE", ftString, 3, "Code Nature"}, {"SAP_CODE_ACTIVITE", ftString, 7, "Code activité"}, {"DF_TYPE_TVA_ACHAT", ftString, 2},
            {"DF_TYPE_TVA", ftString, 2}});
    for (const char* nom : {"PRIX_REVIENT", "ART_PRIX_BRUT", "ART_PRIX_VENTE", "ART_MARGE_BRUT", "MNT_CHARGES"})
        TblArticles.AddField(S(nom), ftFloat);
    TblArticles.AddField(S("MONTANT_TTC"), ftFloat, 0, fkCalculated);
    TblArticles.AddField(S("POURC_TVA_ACHAT"), ftFloat, 0, fkCalculated);
    TblArticles.AddField(S("POURC_TVA_VENTE"), ftFloat, 0, fkCalculated);
    TblArticles.AddField(S("MNT_ECO_PART"), ftFloat, 0, fkCalculated).SetDisplayLabel(S("Montant éco-participation"));

    TblArticles.OnNewRecord = [this](TDataSet& ds) { TblArticlesNewRecord(ds); };
    TblArticles.BeforePost = [this](TDataSet& ds) { TblArticlesBeforePost(ds); };
    TblArticles.AfterPost = [this](TDataSet& ds) { TblArticlesAfterPost(ds); };
    TblArticles.AfterScroll = [this](TDataSet& ds) { TblArticlesAfterScroll(ds); };
    TblArticles.AfterCancel = [this](TDataSet& ds) { TblArticlesAfterScroll(ds); };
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
    auto recalculer = [this](TField&) { RecalculerTarifsArticle(); };
    TblArticles.FieldByName(S("ART_PRIX_ACHAT")).OnValidate = recalculer;
    TblArticles.FieldByName(S("ECO_PART")).OnValidate = recalculer;
    TblArticles.FieldByName(S("TYPE_ART")).OnValidate = [this](TField& f) { TblArticlesTYPE_ARTValidate(f); };
    TblArticles.FieldByName(S("FAMILLE")).OnValidate = [this](TField& f) { TblArticlesFAMILLEValidate(f); };
    TblArticles.FieldByName(S("ART_LIBCOURT")).OnValidate = [](TField& f) {
        TField& description = f.DataSet().FieldByName(S("ART_DESIGNATION"));
        if (description.AsString().isEmpty())
            description.SetAsString(f.AsString());
    };
    TblArticles.FieldByName(S("ART_GESTION_STOCK")).OnValidate = [this](TField&) {
        if (FicheArticle)
            FicheArticle->MajControlesType();
    };
    TblArticles.FieldByName(S("SAP_CODE_NATURE")).OnValidate = [this](TField& f) { TblArticlesSAP_CODE_NATUREValidate(f); };
    TblArticles.FieldByName(S("SAP_CODE_ACTIVITE")).OnValidate = [this](TField& f) { TblArticlesSAP_CODE_ACTIVITEValidate(f); };
    DsArticles.SetDataSet(&TblArticles);
    for (const char* nom : {"ART_PRIX_ACHAT", "PRIX_REVIENT", "ART_PRIX_BRUT", "ART_PRIX_VENTE", "ART_MARGE_BRUT", "MNT_CHARGES"})
        QrListeArticles.AddField(S(nom), ftFloat);
    QrListeArticles.AddField(S("ART_CODE"), ftString, 15);

    modifiable(TblDetailStock, UpdDetailStock,
        S("SELECT * FROM STOCK WHERE ART_CODE = :ART_CODE AND TYPE_MAJ = "
          "'Initialisation Stock' AND TYPE_STOCK = 'Entree' "
          "ORDER BY ID DESC"),
        S("STOCK"), {S("ID")}, colonnesStock);
}

void TMdArticles::DefinirRequetes()
{
    lecture(QrTypeArt, S("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_ART'"));
    lecture(QREcoPart, S("SELECT CODE, LIBELLE, MONTANT FROM ECO_PART ORDER BY CODE"));
    lecture(QrUnite, S("SELECT CODE, LIBELLE FROM UNITE ORDER BY CODE"));
    lecture(QrFamille, S("SELECT * FROM FAMILLE ORDER BY CODE_FAMILLE"));
    lecture(QrSousFamille,
        S("SELECT * FROM SOUS_FAMILLE WHERE CODE_FAMILLE = "
          ":CODE_FAMILLE ORDER BY CODE_SOUS_FAMILLE"));
    lecture(QrRechFamille, S("SELECT * FROM FAMILLE WHERE CODE_FAMILLE = :CODE_FAMILLE"));
    lecture(QrFournisseur, S("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR ORDER BY FOU_CODE"));
    lecture(QrIntervenant,
        S("SELECT INT_CODE, INT_PRENOM || ' - ' || INT_NOM AS "
          "PRENOM_NOM FROM INTERVENANT ORDER BY INT_CODE"));
    lecture(QrTVA,
        S("SELECT * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND TVA_VENTE "
          "= 'T' ORDER BY DF_TYPE_TVA"));
    lecture(QrTVAAchat,
        S("SELECT * FROM TVA WHERE DF_CODE_ACTIF = 'T' AND "
          "TVA_ACHAT = 'T' ORDER BY DF_TYPE_TVA"));
    lecture(QrTVADefaut,
        S("SELECT DF_TYPE_TVA FROM TVA WHERE TVA_DEFAULT = 'T' "
          "AND DF_CODE_ACTIF = 'T' ORDER BY DF_TYPE_TVA"));
    lecture(QrCodeComptaAchat,
        S("SELECT NUMERO, NOM FROM PLAN_COMPTABLE WHERE TYPE_COMPTE_DETAILLE "
          "= 'Autres frais de service divers' "
          "AND ACTIF = 'T' AND NUMERO LIKE '6%' ORDER BY NUMERO"));
    lecture(QrSAPRechActivite,
        S("SELECT * FROM SAP_ACTIVITES WHERE "
          "CODE_REF_NATURE = :CODE_REF_NATURE"));
    lecture(QrSAPRechNature, S("SELECT * FROM SAP_ACTIVITES WHERE ACTIVITE = :ACTIVITE"));
    lecture(QrRechParamSP, S("SELECT * FROM SERV_PERS"));
    lecture(QrRechInterventions, S("SELECT FIRST 1 ID FROM INTERVENTIONS WHERE ART_CODE = :ART_CODE"));
    lecture(QrTestArticle, S("SELECT ART_CODE FROM ARTICLES WHERE ART_CODE = :ART_CODE"));
    lecture(QrSuiviStock, S("SELECT FIRST 1 SUIVI_STOCK FROM STOCK WHERE ART_CODE = :ART_CODE ORDER BY ID DESC"));

    for (auto [source, requete] : {std::pair{&DsTypeArt, &QrTypeArt}, {&DsEcoPArt, &QREcoPart}, {&DsUnite, &QrUnite}, {&DsFamille, &QrFamille},
             {&DsSousFamille, &QrSousFamille}, {&DsFournisseur, &QrFournisseur}, {&DsIntervenant, &QrIntervenant}, {&DsTVA, &QrTVA},
             {&DsTVAAchat, &QrTVAAchat}, {&DsCompteComptaVente, &QrCompteComptaVente}, {&DsCodeComptaAchat, &QrCodeComptaAchat}})
        source->SetDataSet(requete);

    // The VAT rates of the calculated fields, read once.
    TSQuery taux;
    taux.SetSQL(S("SELECT DF_TYPE_TVA, DF_TVA_POURC FROM TVA"));
    taux.Open();
    for (taux.First(); !taux.Eof(); taux.Next())
        tauxTVA_[taux.Fields(0).AsString()] = taux.Fields(1).AsFloat();
}

void TMdArticles::DefinirProcedures()
{
    const std::pair<TSStoredProc*, const char*> procedures[]
        = {{&SpCalculPrix, "ART_CALCUL_PRIX"}, {&SpCalculMarge, "ART_CALCUL_MARGE"}, {&SPMargeBrute, "ART_MARGE_BRUTE"}, {&SpNumID_Tarif, "ID_TARIF"},
            {&SpModCodeArt, "MOD_CODE_ART"}, {&SpRechCodeArt, "RECH_UTIL_ART"}, {&SpSuppArticles, "SUPP_ARTICLES"},
            {&SpMajTarifArticle, "MAJ_TARIF_ARTICLES"}, {&SpArticlesActif, "ARTICLE_ACT"}, {&SpDupliquer, "DUPLIQUER_ARTICLE"}};
    for (const auto& [sp, nom] : procedures) {
        sp->SetDatabase(&MdBaseFactDev->VaDovuzADO);
        sp->StoredProcName = S(nom);
    }
}

void TMdArticles::OuvrirListes()
{
    for (TSQuery* q : {&QrTypeArt, &QREcoPart, &QrUnite, &QrFamille, &QrFournisseur, &QrIntervenant, &QrTVA, &QrTVAAchat, &QrCodeComptaAchat}) {
        q->Close();
        q->Open();
    }
    montantsEcoPart_.clear();
    for (QREcoPart.First(); !QREcoPart.Eof(); QREcoPart.Next())
        montantsEcoPart_[QREcoPart.FieldByName(S("CODE")).AsString()] = QREcoPart.FieldByName(S("MONTANT")).AsFloat();
    QREcoPart.First();
}

void TMdArticles::FormatsPrix(bool TroisDecimales)
{
    const QString prix = TroisDecimales ? S("### ##0.000") : S("### ##0.00");
    const QString saisie = TroisDecimales ? S("0.000") : S("0.00");
    const auto formater = [](TField& champ, const QString& affichage, const QString& edition) {
        champ.OnGetText = [affichage, edition](TField& Sender, QString& Text, bool DisplayText) {
            Text = Sender.IsNull() ? QString() : FormatFloat(DisplayText ? affichage : edition, Sender.AsFloat()).trimmed();
        };
    };
    const QString montant = S("### ##0.00;-### ##0.00;-");
    for (const char* nom : {"ART_PRIX_ACHAT", "PRIX_REVIENT", "ART_PRIX_BRUT", "ART_PRIX_VENTE"}) {
        formater(TblArticles.FieldByName(S(nom)), prix, saisie);
        formater(QrListeArticles.FieldByName(S(nom)), prix, saisie);
    }
    for (const char* nom : {"ART_MARGE_BRUT", "MNT_CHARGES"})
        formater(QrListeArticles.FieldByName(S(nom)), S("### ##0.00;-### ##0.00;-"), S("0.00"));
    for (const char* nom : {"ART_MARGE_BRUT", "MNT_CHARGES", "MONTANT_TTC", "MNT_ECO_PART"})
        formater(TblArticles.FieldByName(S(nom)), montant, S("0.00"));
    for (const char* nom : {"PRIX_REVIENT", "ART_PRIX_BRUT", "ART_PRIX_VENTE", "ART_PRIX_FORFAIT"})
        formater(TblArtTarif.FieldByName(S(nom)), prix, saisie);
    for (const char* nom :
        {"ART_MARGE_BRUT", "MNT_CHARGES_SOC", "MNT_CONT_FORM", "MNT_FRAIS_CHAMBRE", "MNT_CHARGES", "MARGE_NETTE", "MARGE_NET_EUROS", "MONTANT_TTC"})
        formater(TblArtTarif.FieldByName(S(nom)), montant, S("0.00"));
}

bool TMdArticles::TauxTVA(const QString& Code, double& Taux) const
{
    const auto trouve = tauxTVA_.find(Code);
    Taux = trouve == tauxTVA_.end() ? 0 : trouve->second;
    return trouve != tauxTVA_.end();
}

double TMdArticles::MontantEcoPart() const
{
    const auto trouve = montantsEcoPart_.find(TblArticles.FieldByName(S("ECO_PART")).AsString());
    return trouve == montantsEcoPart_.end() ? 0 : trouve->second;
}

void TMdArticles::TblArticlesCalcFields(TDataSet& ds)
{
    const bool assujetti = Entreprise && Entreprise->WAssujettiTVA();
    double tauxAchat = 0, tauxVente = 0;
    const bool achatConnu = assujetti && TauxTVA(ds.FieldByName(S("DF_TYPE_TVA_ACHAT")).AsString(), tauxAchat);
    if (assujetti)
        TauxTVA(ds.FieldByName(S("DF_TYPE_TVA")).AsString(), tauxVente);
    const double prixAchat = ds.FieldByName(S("ART_PRIX_ACHAT")).AsFloat();
    ds.FieldByName(S("MONTANT_TTC")).SetAsFloat(achatConnu ? arrondi(prixAchat * (tauxAchat / 100 + 1), 2) : prixAchat);
    ds.FieldByName(S("POURC_TVA_ACHAT")).SetAsFloat(assujetti ? tauxAchat : 0);
    ds.FieldByName(S("POURC_TVA_VENTE")).SetAsFloat(assujetti ? tauxVente : 0);
    const auto eco = montantsEcoPart_.find(ds.FieldByName(S("ECO_PART")).AsString());
    ds.FieldByName(S("MNT_ECO_PART")).SetAsFloat(eco == montantsEcoPart_.end() ? 0 : eco->second);
}

void TMdArticles::TblArticlesNewRecord(TDataSet& ds)
{
    ds.FieldByName(codeArt()).SetAsString(CodeArticleProvisoire);
    {
        const TValidateursCoupes coupes(ds, {"ART_PRIX_ACHAT", "ECO_PART", "FAMILLE"});
        ds.FieldByName(S("ART_PRIX_ACHAT")).SetAsFloat(0);
        static const QList<int> biens = {0, 5, 10, 15, 20, 30, 45, 55, 65};
        static const QList<int> services = {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67};
        const int activite = Entreprise ? Entreprise->WActivite() : -1;
        ds.FieldByName(S("TYPE_ART"))
            .SetAsString(biens.contains(activite) ? S("Biens")
                    : services.contains(activite) ? S("Services")
                                                  : QString(S("")));
        const std::pair<const char*, QVariant> defauts[] = {{"DF_NB_LIG", 1}, {"ECO_PART", S("")}, {"FOU_CODE", S("")}, {"ART_GESTION_STOCK", S("F")},
            {"ART_STOCK", 0.0}, {"ART_STOCK_LIMITE", 0.0}, {"SERV_PERS", S("F")}, {"INT_CODE", S(" ")}, {"UNIT_J_H", -1}, {"ART_FACTURABLE", S("T")},
            {"UNITE", S("")}, {"ART_ALERTE_STOCK", S("F")}, {"ACTIF", S("T")}, {"FAMILLE", S("")}, {"SOUS_FAMILLE", S("")}, {"ART_LIBCOURT", S("")},
            {"ART_LIEN_WEB", S("")}, {"SAP_CODE_NATURE", S("")}, {"SAP_CODE_ACTIVITE", S("")}, {"SAP_API_TIERS", S("T")}, {"NB_HEURES_FORFAIT", 0.0}};
        for (const auto& [nom, valeur] : defauts) {
            const TValidateursCoupes sansEffet(ds, {nom});
            ds.FieldByName(S(nom)).SetValue(valeur);
        }
        ds.FieldByName(S("SP_DESCRIPTION_SAP")).SetAsString(Entreprise && Entreprise->WSpDescriptionSAP() ? S("T") : S("F"));
    }
    QString tva = S("00");
    if (Entreprise && Entreprise->WAssujettiTVA()) {
        QrTVADefaut.Close();
        QrTVADefaut.Open();
        tva = QrTVADefaut.IsEmpty() ? QString(S("")) : QrTVADefaut.Fields(0).AsString();
    }
    ds.FieldByName(S("DF_TYPE_TVA")).SetAsString(tva);
    ds.FieldByName(S("DF_TYPE_TVA_ACHAT")).SetAsString(tva);
}

void TMdArticles::AllerA(int Page, const QString& Controle)
{
    if (FicheArticle)
        FicheArticle->Montrer(Page, Controle);
}

void TMdArticles::RefusArticle(const QString& Message, int Page, const QString& Controle)
{
    MessageDlgErreur(Message);
    AllerA(Page, Controle);
    Abort();
}

void TMdArticles::RefusArticleChamp(TField& Champ, int Page, const QString& Controle)
{
    ErreurChampAlphaNonRenseigne(Champ);
    AllerA(Page, Controle);
    Abort();
}

void TMdArticles::TblArticlesBeforePost(TDataSet& ds)
{
    auto champ = [&ds](const char* nom) -> TField& { return ds.FieldByName(S(nom)); };
    auto texte = [&champ](const char* nom) { return champ(nom).AsString(); };
    const QString code = FicheArticle ? FicheArticle->CodeSaisi() : texte("ART_CODE");
    const QString obligatoire = S("Le champ \"%1\" est obligatoire");
    if (code.trimmed().isEmpty())
        RefusArticle(obligatoire.arg(S("<B> Code Article </B>")), 0, S("EdArtCode"));
    if (ds.State() == dsInsert) {
        QrTestArticle.Close();
        QrTestArticle.ParamByName(codeArt()).SetAsString(code);
        QrTestArticle.Open();
        if (!QrTestArticle.IsEmpty())
            RefusArticle(S("L'article saisi existe déjà, veuillez vérifier votre saisie"), 0, S("EdArtCode"));
    }
    if (texte("ART_LIBCOURT").trimmed().isEmpty())
        RefusArticle(obligatoire.arg(S("<B>") + champ("ART_LIBCOURT").DisplayLabel() + S("</B>")), 0, S("EdLibCourt"));
    if (texte("ART_DESIGNATION").trimmed().isEmpty())
        RefusArticleChamp(champ("ART_DESIGNATION"), 0, S("rve"));
    if (texte("TYPE_ART").trimmed().isEmpty())
        RefusArticleChamp(champ("TYPE_ART"), 0, S("EdTypeArt"));
    const bool biens = texte("TYPE_ART") == S("Biens");
    if (biens && ParamGeneraux && ParamGeneraux->WArtPuUnique() && champ("ART_PRIX_ACHAT").AsFloat() == 0
        && !MessageDlgInfoAsk(S("Le prix d'achat pour cet article n'est pas renseigné"), S("Confirmez-vous votre saisie ?"))) {
        AllerA(0, S("EdArtNP"));
        Abort();
    }
    if (texte("ART_GESTION_STOCK") == S("T")) {
        TblDetailStock.Close();
        TblDetailStock.ParamByName(codeArt()).SetAsString(texte("ART_CODE"));
        TblDetailStock.Open();
        const double quantite = FicheArticle ? FicheArticle->QuantiteInitiale() : 0;
        if (TblDetailStock.IsEmpty() && quantite > 0) {
            TblDetailStock.Append();
            const QDateTime maintenant = QDateTime::currentDateTime();
            // The running balance of the article goes on from its latest movement, when it has one.
            QrSuiviStock.Close();
            QrSuiviStock.ParamByName(codeArt()).SetAsString(texte("ART_CODE"));
            QrSuiviStock.Open();
            const double suivi = (QrSuiviStock.IsEmpty() ? 0 : QrSuiviStock.Fields(0).AsFloat()) + quantite;
            const std::pair<const char*, QVariant> valeurs[] = {{"ART_CODE", texte("ART_CODE")}, {"TYPE_STOCK", S("Entree")}, {"STOCK_QTE", quantite},
                {"DF_NUM", S("")}, {"DATE_MAJ", maintenant.addMSecs(-maintenant.time().msec())}, {"TYPE_MAJ", S("Initialisation Stock")},
                {"SUIVI_STOCK", suivi}, {"PRIX_UNIT", champ("ART_PRIX_ACHAT").AsFloat()}, {"UNITE", texte("UNITE")}};
            for (const auto& [nom, valeur] : valeurs)
                TblDetailStock.FieldByName(S(nom)).SetValue(valeur);
            TblDetailStock.Post();
        }
    }
    if (texte("TYPE_ART") == S("Services") && texte("SERV_PERS") != S("T")) {
        QrRechParamSP.Close();
        QrRechParamSP.Open();
        bool declare = false;
        for (QrRechParamSP.First(); !QrRechParamSP.Eof(); QrRechParamSP.Next())
            declare = declare || QrRechParamSP.FieldByName(S("SP_AGR_SIMPLE")).AsString() == S("T")
                || QrRechParamSP.FieldByName(S("SP_AGR_QUALITE")).AsString() == S("T");
        if (declare
            && !MessageDlgInfoAsk(S("Vous êtes déclaré(e) en Service à la Personne, mais vous n'avez "
                                    "pas déclaré cette prestation en Service à la Personne"),
                S("Confirmez-vous votre saisie ?"))) {
            AllerA(5, S("CbxServPers"));
            Abort();
        }
    }
    if (texte("SERV_PERS") == S("T")) {
        if (texte("INT_CODE").trimmed().isEmpty())
            RefusArticleChamp(champ("INT_CODE"), 5, S("EdIntervenant"));
        const int unite = champ("UNIT_J_H").AsInteger();
        if (unite == -1)
            RefusArticle(S("Vous devez sélectionner l'unité pour cette prestation "
                           "(Heure, Journée ou forfait)"),
                5, S("RGUniteSP"));
        if (unite == 2 && champ("NB_HEURES_FORFAIT").AsFloat() == 0)
            RefusArticle(S("Vous devez renseigner l'équivalent en heure(s) du forfait"), 5, S("EdNbHeureForfait"));
        if (FicheArticle && unite != FicheArticle->UniteOuverture()) {
            QrRechInterventions.Close();
            QrRechInterventions.ParamByName(codeArt()).SetAsString(texte("ART_CODE"));
            QrRechInterventions.Open();
            if (!QrRechInterventions.IsEmpty())
                RefusArticle(S("Cette prestation est déjà utilisée dans des factures, la "
                               "modification des données relative au paramétrage des "
                               "services à la personne (unité de la prestation) n'est pas "
                               "autorisée. Veuillez créer une nouvelle prestation"),
                    5, S("RGUniteSP"));
        }
        if (texte("SAP_API_TIERS") == S("T") && texte("SAP_CODE_NATURE").trimmed().isEmpty())
            RefusArticleChamp(champ("SAP_CODE_NATURE"), 5, S("EdCodeNature"));
    }
    if (!TblArtTarif.Active()) {
        TblArtTarif.ParamByName(codeArt()).SetAsString(texte("ART_CODE"));
        TblArtTarif.Open();
    }
    if (TblArtTarif.IsEmpty() && texte("ART_FACTURABLE") == S("T")) {
        if (FicheArticle)
            FicheArticle->AnnulerResultat();
        RefusArticle(S("Vous devez renseigner au moins un tarif"), 1, S("DbgTarif"));
    }
}

void TMdArticles::TblArticlesAfterPost(TDataSet&)
{
    EcrireArticle();
}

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

void TMdArticles::TblArticlesTYPE_ARTValidate(TField& Sender)
{
    TDataSet& ds = Sender.DataSet();
    if (Sender.AsString() != S("Biens")) {
        ds.FieldByName(S("ECO_PART")).SetAsString(S("Aucun"));
        ds.FieldByName(S("ART_GESTION_STOCK")).SetAsString(S("F"));
        ds.FieldByName(S("ART_STOCK")).SetAsFloat(0);
        ds.FieldByName(S("ART_STOCK_LIMITE")).SetAsFloat(0);
    } else {
        ds.FieldByName(S("SERV_PERS")).SetAsString(S("F"));
        ds.FieldByName(S("INT_CODE")).SetAsString(S(""));
    }
    if (FicheArticle)
        FicheArticle->MajControlesType();
    RecalculerTarifsArticle();
}

void TMdArticles::TblArticlesFAMILLEValidate(TField& Sender)
{
    if (!MessageDlgInfoAsk(S("Voulez-vous appliquer les valeurs par défaut "
                             "définies pour cette famille ?")))
        return;
    QrRechFamille.Close();
    QrRechFamille.ParamByName(S("CODE_FAMILLE")).SetAsString(Sender.AsString());
    QrRechFamille.Open();
    TDataSet& ds = Sender.DataSet();
    if (ds.FieldByName(S("TYPE_ART")).AsString() == S("Biens"))
        ds.FieldByName(S("ART_GESTION_STOCK"))
            .SetAsString(QrRechFamille.IsEmpty() ? QString(S("")) : QrRechFamille.FieldByName(S("ART_GESTION_STOCK")).AsString());
}

bool TMdArticles::NatureAUneSeuleActivite(const QString& CodeNature)
{
    if (CodeNature.trimmed().isEmpty())
        return false;
    QrSAPRechActivite.Close();
    QrSAPRechActivite.ParamByName(S("CODE_REF_NATURE")).SetAsString(CodeNature.trimmed());
    QrSAPRechActivite.Open();
    return QrSAPRechActivite.RecordCount() == 1;
}

void TMdArticles::TblArticlesSAP_CODE_NATUREValidate(TField& Sender)
{
    TDataSet& ds = Sender.DataSet();
    TField& activite = ds.FieldByName(S("SAP_CODE_ACTIVITE"));
    const QString nature = Sender.AsString().trimmed();
    if (nature.isEmpty()) {
        if (FicheArticle && ds.FieldByName(S("SAP_API_TIERS")).AsString() == S("T"))
            FicheArticle->ActiviteModifiable(true);
        return;
    }
    QrSAPRechActivite.Close();
    QrSAPRechActivite.ParamByName(S("CODE_REF_NATURE")).SetAsString(nature);
    QrSAPRechActivite.Open();
    const TValidateursCoupes coupes(ds, {"SAP_CODE_ACTIVITE"});
    if (QrSAPRechActivite.IsEmpty()) {
        MessageDlgErreur(S("Le code nature n'existe pas dans le référentiel des Services à la "
                           "Personne, veuillez vérifier votre saisie"));
        if (FicheArticle) {
            FicheArticle->Montrer(5, S("EdCodeNature"));
            FicheArticle->ActiviteModifiable(true);
        }
        activite.SetAsString(S(""));
        Abort();
    }
    if (QrSAPRechActivite.RecordCount() == 1) {
        const QString code = QrSAPRechActivite.FieldByName(S("ACTIVITE")).AsString();
        if (!code.isEmpty() || FicheArticle)
            activite.SetAsString(code);
        if (FicheArticle)
            FicheArticle->ActiviteModifiable(false);
    }
}

void TMdArticles::TblArticlesSAP_CODE_ACTIVITEValidate(TField& Sender)
{
    const QString code = Sender.AsString().trimmed();
    if (code.isEmpty())
        return;
    QrSAPRechNature.Close();
    QrSAPRechNature.ParamByName(S("ACTIVITE")).SetAsString(code);
    QrSAPRechNature.Open();
    TDataSet& ds = Sender.DataSet();
    const TValidateursCoupes coupes(ds, {"SAP_CODE_NATURE"});
    if (QrSAPRechNature.IsEmpty()) {
        MessageDlgErreur(S("Le code activité n'existe pas dans le référentiel des Services à la "
                           "Personne, veuillez vérifier votre saisie"));
        if (FicheArticle)
            FicheArticle->Montrer(5, S("EdCodeActivite"));
        ds.FieldByName(S("SAP_CODE_NATURE")).SetAsString(S(""));
        return;
    }
    QrSAPRechNature.First();
    ds.FieldByName(S("SAP_CODE_NATURE")).SetAsString(QrSAPRechNature.FieldByName(S("CODE_REF_NATURE")).AsString());
}

void TMdArticles::AppliquerCodeArticle()
{
    const QString code = FicheArticle ? FicheArticle->CodeSaisi() : TblArticles.FieldByName(codeArt()).AsString();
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
        remettre();
        throw;
    }
    remettre();
}

bool TMdArticles::ArticleUtilise(const QString& Code)
{
    ExecuterProcedure(SpRechCodeArt, {{"ART_CODE", Code}});
    return SpRechCodeArt.ParamByName(S("RESULTAT")).AsString() == S("T");
}

void TMdArticles::SupprimerArticle(const QString& Code)
{
    ExecuterProcedure(SpSuppArticles, {{"ART_CODE", Code}});
}

void TMdArticles::ActiverArticle(const QString& Code, bool Actif)
{
    ExecuterProcedure(SpArticlesActif, {{"ART_CODE", Code}, {"ACTIF_ART", Actif ? S("T") : S("F")}});
}

void TMdArticles::DupliquerArticle(const QString& Ancien, const QString& Nouveau)
{
    ExecuterProcedure(SpDupliquer, {{"ART_CODE_ANC", Ancien}, {"ART_CODE_NEW", Nouveau}});
}

void TMdArticles::ModifierCodeArticle(const QString& Ancien, const QString& Nouveau)
{
    ExecuterProcedure(SpModCodeArt, {{"ANC_ART_CODE", Ancien}, {"NEW_ART_CODE", Nouveau}});
}

void TMdArticles::RecalculerTarifs()
{
    const bool troisDecimales = ParamGeneraux && ParamGeneraux->WParamGeneAppli3Dec();
    const bool prixUnique = ParamGeneraux && ParamGeneraux->WArtPuUnique();
    ExecuterProcedure(SpMajTarifArticle,
        {{"PU3DEC", troisDecimales ? S("T") : S("F")}, {"ART_PU_UNIQUE", prixUnique ? S("T") : S("F")}, {"EXERCICE", IdExerciceCourant}});
}
