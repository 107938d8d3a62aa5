#include "ImportArticles.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Horloge.h"
#include "JournalExport.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "AppSettings.h"
#include "SavepointGuard.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QDir>
#include <QVariant>

#include <cmath>
#include <exception>
#include <map>
#include <tuple>
#include <optional>

using namespace donnees;

namespace {

const QString FinLigne = QStringLiteral(" - Importation de cette ligne impossible");

constexpr int LignesParLot = 100;

// The queries of one run, prepared once for every row.
struct TRequetesImport {
    TSQuery QrRechArticle, QrFouCode, QrFouNom, QrFamille, QrSousFamille, QrCouple, QrTVA;
    TSStoredProc SpImport;

    TRequetesImport()
    {
        DeclarerLecture(QrRechArticle, QStringLiteral("QrRechArticle"),
            QStringLiteral("SELECT A.ART_LIBCOURT, A.TYPE_ART, A.ART_PRIX_ACHAT, A.FOU_CODE, A.ART_REF_FOURNISSEUR, "
                           "A.ART_GESTION_STOCK, A.ART_STOCK_LIMITE, A.UNITE, A.ART_ALERTE_STOCK, T.ART_TAR_LIB "
                           "FROM ARTICLES A JOIN ART_TARIF T ON T.ART_CODE = A.ART_CODE WHERE A.ART_CODE = :ART_CODE "
                           "ORDER BY T.ART_TAR_ID"));
        DeclarerLecture(QrFouCode, QStringLiteral("QrFouCode"), QStringLiteral("SELECT FOU_CODE FROM FOURNISSEUR WHERE FOU_CODE = :CODE"));
        DeclarerLecture(QrFouNom, QStringLiteral("QrFouNom"), QStringLiteral("SELECT FOU_CODE FROM FOURNISSEUR WHERE FOU_RAISOC = :NOM"));
        DeclarerLecture(QrFamille, QStringLiteral("QrFamille"), QStringLiteral("SELECT CODE_FAMILLE FROM FAMILLE WHERE CODE_FAMILLE = :CODE"));
        DeclarerLecture(QrSousFamille, QStringLiteral("QrSousFamille"),
            QStringLiteral("SELECT FIRST 1 CODE_SOUS_FAMILLE FROM SOUS_FAMILLE WHERE CODE_SOUS_FAMILLE = :CODE"));
        DeclarerLecture(QrCouple, QStringLiteral("QrCouple"),
            QStringLiteral("SELECT CODE_SOUS_FAMILLE FROM SOUS_FAMILLE WHERE CODE_FAMILLE = :FAMILLE AND CODE_SOUS_FAMILLE = :CODE"));
        DeclarerLecture(QrTVA, QStringLiteral("QrTVA"),
            QStringLiteral("SELECT COMPTE_VENTE_M, COMPTE_VENTE_PF, COMPTE_VENTE_PREST FROM TVA WHERE DF_TYPE_TVA = :CODE"));
        DeclarerProcedure(SpImport, QStringLiteral("SpImport"), QStringLiteral("IMPORT_PRODUITS"));
    }

    bool Trouve(TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres)
    {
        Rouvrir(Requete, Parametres);
        return !Requete.IsEmpty();
    }
};

// One row of the sheet, its cells by the mapping's column numbers.
struct TLigneImport {
    const TFeuilleLue& Feuille;
    int Index;

    TCelluleLue Cellule(int Colonne) const { return CelluleLue(Feuille, Index, Colonne - 1); }
    QString Texte(int Colonne) const { return Cellule(Colonne).Texte; }
    QString Net(int Colonne) const { return Texte(Colonne).trimmed(); }
    std::optional<double> Nombre(int Colonne) const { return NombreCellule(Cellule(Colonne)); }
};

// What the checks found of a row for its parameters.
struct TLigneVerifiee {
    QString Fournisseur, Famille, SousFamille;
    bool Refusee = false;
};

class TImport {
public:
    TImport(const TFeuilleLue& Feuille, const TCorrespondanceImport& C, TVueImportArticles& Vue, const QString& Log)
        : feuille_(Feuille)
        , c_(C)
        , vue_(Vue)
        , log_(Log)
    {
    }

    int Total() const { return std::max(0, int(feuille_.size()) - (c_.Entete ? 1 : 0)); }

    void Ligne(int Index);

    TCompteursImport Compteurs;

private:
    void Erreur(int Rang, const QString& Texte);
    TLigneVerifiee Verifier(const TLigneImport& L, int Rang);
    void VerifierTVA(const TLigneImport& L, int Rang, int Colonne, const char* Sens, TLigneVerifiee& V);
    std::map<QString, QVariant> Parametres(const TLigneImport& L, const TLigneVerifiee& V);
    double NombreOuErreur(const TLigneImport& L, int Colonne) const;

    const TFeuilleLue& feuille_;
    const TCorrespondanceImport& c_;
    TVueImportArticles& vue_;
    QString log_;
    TRequetesImport r_;
};

void TImport::Erreur(int Rang, const QString& Texte)
{
    EcrireLigneFichier(log_, QStringLiteral("Erreur ligne : %1").arg(Rang) + Texte);
    ++Compteurs.Erreurs;
    vue_.Compter(Compteurs, Total());
}

void TImport::VerifierTVA(const TLigneImport& L, int Rang, int Colonne, const char* Sens, TLigneVerifiee& V)
{
    const std::optional<double> taux = L.Nombre(Colonne);
    const QString sens = QString::fromLatin1(Sens);
    if (!taux) {
        Erreur(Rang, QStringLiteral(" Le taux de TVA (%1) n'est pas un numérique").arg(sens) + FinLigne);
        V.Refusee = true;
    } else if (CodeTVATaux(*taux).isEmpty()) {
        Erreur(Rang, QStringLiteral(" Le taux de TVA (%1) est inconnu de l'application").arg(sens) + FinLigne);
        V.Refusee = true;
    }
}

TLigneVerifiee TImport::Verifier(const TLigneImport& L, int Rang)
{
    TLigneVerifiee v;
    const auto refus = [&](const QString& Texte) {
        Erreur(Rang, Texte + FinLigne);
        v.Refusee = true;
    };
    const QString code = L.Texte(c_.ArtCode);
    // An empty reference would make an article without a code.
    if (code.trimmed().isEmpty())
        refus(QStringLiteral(" La référence Articles/Prestations n'est pas renseignée"));
    if (code.size() > 15)
        refus(
            QStringLiteral(" La longeur de la référence Articles/Prestations ") + code + QStringLiteral(" ne peut être supérieure à 15 caractères"));
    if (c_.TypeArt > 0 && L.Texte(c_.TypeArt) != QStringLiteral("Biens") && L.Texte(c_.TypeArt) != QStringLiteral("Services"))
        refus(QStringLiteral(" La valeur du type de produit doit être Biens ou Services"));
    if (c_.ProduitsFF > 0 && L.Texte(c_.ProduitsFF) != QStringLiteral("Finis") && L.Texte(c_.ProduitsFF) != QStringLiteral("Fabriqués"))
        refus(QStringLiteral(" La valeur du type de produit doit être Finis ou Fabriqués"));
    if (c_.ValPrixAchat > 0 && !L.Nombre(c_.ValPrixAchat))
        refus(QStringLiteral(" La valeur du prix d'achat (valeur numérique attendue) est incorrecte"));
    if (c_.FouCode > 0) {
        const QString cellule = L.Net(c_.FouCode);
        if (r_.Trouve(r_.QrFouCode, {{"CODE", StrFill(cellule.left(7), 7)}}))
            v.Fournisseur = Champ(r_.QrFouCode, "FOU_CODE").AsString();
        else {
            // A cell written as an item of the suppliers' list gives its name after "code - ";
            // any other cell is the name itself.
            const QString nom = cellule.mid(7, 3) == QStringLiteral(" - ") ? cellule.mid(10) : cellule;
            Rouvrir(r_.QrFouNom, {{"NOM", nom}});
            const int trouves = r_.QrFouNom.RecordCount();
            if (trouves == 0)
                refus(QStringLiteral(" Le fournisseur présent dans le fichier Excel est inconnu de Ombrix Zozuv-Oridurud TVA, veuillez créer vos "
                                     "fournisseurs avant de lancer l'import"));
            else if (trouves > 1)
                refus(QStringLiteral(" Plusieurs fournisseurs avec cette valeur sont connus de Ombrix Zozuv-Oridurud TVA, veuillez saisir dans "
                                     "le fichier Excel un fournisseur unique"));
            else
                v.Fournisseur = Champ(r_.QrFouNom, "FOU_CODE").AsString();
        }
    }
    if (c_.RefFournisseur > 0 && L.Net(c_.RefFournisseur).size() > 100)
        refus(QStringLiteral(" La longueur de la référence fournisseur est supérieure à la limite de 100 caractères, "));
    if (c_.LibTarif > 0 && L.Net(c_.LibTarif).size() > 60)
        refus(QStringLiteral(" La longueur du libellé du tarif est supérieur à la limite de 60 caractères, "));
    const auto ouiNon
        = [&](int Colonne) { return L.Net(Colonne).toUpper() == QStringLiteral("OUI") || L.Net(Colonne).toUpper() == QStringLiteral("NON"); };
    if (c_.GestionStock > 0 && !ouiNon(c_.GestionStock))
        refus(QStringLiteral(" Valeur incorrecte pour la colonne Gestion de stock. Valeur attendue : Oui ou Non"));
    if (c_.AlerteStock > 0 && !ouiNon(c_.AlerteStock))
        refus(QStringLiteral(" Valeur incorrecte pour la colonne Alerte stock. Valeur attendue : Oui ou Non"));
    if (c_.ValStockLimite > 0 && !L.Nombre(c_.ValStockLimite))
        refus(QStringLiteral(" La valeur du stock limite (valeur numérique attendue) est incorrecte"));
    if (c_.Famille > 0) {
        const QString famille = L.Net(c_.Famille);
        if (famille.size() >= 8)
            refus(QStringLiteral(" La longueur du code famille est supérieur à 7 caractères"));
        else if (!famille.isEmpty() && !r_.Trouve(r_.QrFamille, {{"CODE", famille}}))
            refus(QStringLiteral(" Le code famille n'existe pas, veuillez créer les codes dans l'application avant l'importation des articles "
                                 "attachés à cette famille"));
        else
            v.Famille = famille;
    }
    if (c_.SousFamille > 0) {
        const QString sousFamille = L.Net(c_.SousFamille);
        if (sousFamille.size() >= 8)
            refus(QStringLiteral(" La longueur du code sous-famille est supérieur à 7 caractères"));
        else if (v.Famille.isEmpty() && !sousFamille.isEmpty())
            refus(QStringLiteral(" Le code famille doit être renseigné si le code sous-famille est valorisé"));
        else if (!sousFamille.isEmpty() && !r_.Trouve(r_.QrSousFamille, {{"CODE", sousFamille}}))
            refus(QStringLiteral(" Le code sous-famille n'existe pas, veuillez créer les codes dans l'application avant l'importation des "
                                 "articles attachés à cette famille"));
        else if (!sousFamille.isEmpty() && !r_.Trouve(r_.QrCouple, {{"FAMILLE", L.Net(c_.Famille)}, {"CODE", sousFamille}}))
            refus(QStringLiteral(" Le couple famille/sous-famille n'existe pas, veuillez créer les codes dans l'application avant l'importation "
                                 "des articles attachés à cette famille"));
        else
            v.SousFamille = sousFamille;
    }
    if (c_.PrixVente > 0 && !L.Nombre(c_.PrixVente))
        refus(QStringLiteral(" La valeur du prix de vente (valeur numérique attendue) est incorrecte"));
    if (c_.TauxTVAAchat > 0)
        VerifierTVA(L, Rang, c_.TauxTVAAchat, "achat", v);
    VerifierTVA(L, Rang, c_.TauxTVAVente, "vente", v);
    return v;
}

double TImport::NombreOuErreur(const TLigneImport& L, int Colonne) const
{
    const std::optional<double> valeur = L.Nombre(Colonne);
    if (!valeur)
        throw std::runtime_error(QStringLiteral("'%1' n'est pas une valeur numérique valide").arg(L.Texte(Colonne)).toStdString());
    return *valeur;
}

std::map<QString, QVariant> TImport::Parametres(const TLigneImport& L, const TLigneVerifiee& V)
{
    std::map<QString, QVariant> p;
    const QString code = L.Texte(c_.ArtCode);
    Rouvrir(r_.QrRechArticle, {{"ART_CODE", code}});
    const bool existant = !r_.QrRechArticle.IsEmpty();
    if (existant) {
        const std::pair<const char*, const char*> stockes[]
            = {{"LIB_COURT", "ART_LIBCOURT"}, {"TYPE_ARTICLE", "TYPE_ART"}, {"PRIX_ACHAT", "ART_PRIX_ACHAT"}, {"FOU_CODE", "FOU_CODE"},
                {"ART_REF_FOU", "ART_REF_FOURNISSEUR"}, {"ART_GESTION_STOCK", "ART_GESTION_STOCK"}, {"ART_STOCK_LIMITE", "ART_STOCK_LIMITE"},
                {"ART_TAR_LIB", "ART_TAR_LIB"}, {"UNITE", "UNITE"}, {"ART_ALERTE_STOCK", "ART_ALERTE_STOCK"}};
        for (const auto& [parametre, colonne] : stockes)
            p[QString::fromLatin1(parametre)] = Champ(r_.QrRechArticle, colonne).Value();
    }
    const auto oui = [&](int Colonne) { return L.Net(Colonne).toUpper() == QStringLiteral("OUI") ? QStringLiteral("T") : QStringLiteral("F"); };
    p[QStringLiteral("ART_CODE")] = code;
    p[QStringLiteral("LIB_COURT")] = L.Texte(c_.Descr).left(100);
    p[QStringLiteral("DESIGNATION")] = c_.Designation > 0 ? L.Texte(c_.Designation)
        : c_.MettreAJourDesignation                       ? L.Texte(c_.Descr)
                                                          : QString(QStringLiteral(""));
    p[QStringLiteral("CODE_COMPTA_ACHAT")] = QStringLiteral("");
    const QString type = c_.TypeArt > 0 ? L.Texte(c_.TypeArt) : c_.TypeDefaut;
    p[QStringLiteral("TYPE_ARTICLE")] = type;
    const double achat = c_.ValPrixAchat > 0 ? NombreOuErreur(L, c_.ValPrixAchat) : c_.PrixAchatDefaut;
    p[QStringLiteral("PRIX_ACHAT")] = achat;
    p[QStringLiteral("DF_TYPE_TVA_ACHAT")] = c_.TauxTVAAchat > 0 ? CodeTVATaux(NombreOuErreur(L, c_.TauxTVAAchat)) : QStringLiteral("00");
    if (c_.FouCode > 0)
        p[QStringLiteral("FOU_CODE")] = V.Fournisseur;
    else if (!existant && !c_.FournisseurDefaut.isEmpty())
        p[QStringLiteral("FOU_CODE")] = c_.FournisseurDefaut.left(7);
    if (!existant && c_.RefFournisseur > 0)
        p[QStringLiteral("ART_REF_FOU")] = L.Texte(c_.RefFournisseur);
    const QString gestion = c_.GestionStock > 0 ? oui(c_.GestionStock) : c_.GestionStockDefaut ? QStringLiteral("T") : QStringLiteral("F");
    if (c_.GestionStock > 0 || !existant)
        p[QStringLiteral("ART_GESTION_STOCK")] = gestion;
    if (c_.AlerteStock > 0)
        p[QStringLiteral("ART_ALERTE_STOCK")] = oui(c_.AlerteStock);
    else if (!existant)
        p[QStringLiteral("ART_ALERTE_STOCK")] = c_.AlerteStockDefaut ? gestion : QStringLiteral("F");
    if (c_.ValStockLimite > 0)
        p[QStringLiteral("ART_STOCK_LIMITE")] = NombreOuErreur(L, c_.ValStockLimite);
    else if (!existant)
        p[QStringLiteral("ART_STOCK_LIMITE")] = c_.StockLimiteDefaut;
    p[QStringLiteral("QUANTITE_STOCK")] = c_.QuantiteStock > 0 ? NombreOuErreur(L, c_.QuantiteStock) : 0.0;
    p[QStringLiteral("PRIX_BRUT")] = c_.PrixVente > 0 ? NombreOuErreur(L, c_.PrixVente) : c_.PrixVenteDefaut;
    const QString tva = CodeTVATaux(NombreOuErreur(L, c_.TauxTVAVente));
    p[QStringLiteral("DF_TYPE_TVA")] = tva;
    Rouvrir(r_.QrTVA, {{"CODE", tva}});
    if (type == QStringLiteral("Biens")) {
        const int biens = c_.ProduitsFF > 0 ? (L.Texte(c_.ProduitsFF) == QStringLiteral("Finis") ? 0 : 1) : c_.ProduitsFFDefaut;
        p[QStringLiteral("TYPE_BIENS")] = biens;
        p[QStringLiteral("CODE_COMPTA_VENTE")] = Champ(r_.QrTVA, biens == 0 ? "COMPTE_VENTE_PF" : "COMPTE_VENTE_M").Value();
    } else
        p[QStringLiteral("CODE_COMPTA_VENTE")] = Champ(r_.QrTVA, "COMPTE_VENTE_PREST").Value();
    if (c_.LibTarif > 0)
        p[QStringLiteral("ART_TAR_LIB")] = L.Texte(c_.LibTarif);
    else if (!existant)
        p[QStringLiteral("ART_TAR_LIB")] = c_.TarifDefaut;
    // Without a column, an article already there keeps its unit, family and sub-family.
    if (c_.Unite > 0)
        p[QStringLiteral("UNITE")] = L.Texte(c_.Unite);
    else if (!existant)
        p[QStringLiteral("UNITE")] = QStringLiteral("");
    if (ParamGeneraux && ParamGeneraux->WArtPuUnique())
        p[QStringLiteral("PRIX_REVIENT")] = achat;
    if (c_.Famille > 0 || !existant)
        p[QStringLiteral("FAMILLE")] = V.Famille;
    if (c_.SousFamille > 0 || !existant)
        p[QStringLiteral("SOUS_FAMILLE")] = V.SousFamille;
    return p;
}

void TImport::Ligne(int Index)
{
    const TLigneImport ligne{feuille_, Index};
    const int rang = Index + 1;
    const TLigneVerifiee verifiee = Verifier(ligne, rang);
    ++Compteurs.Traites;
    if (verifiee.Refusee) {
        vue_.Compter(Compteurs, Total());
        return;
    }
    const QString origine = QStringLiteral("Une erreur s'est produite sur la ligne %1 - ").arg(rang) + ligne.Texte(c_.ArtCode) + QStringLiteral(" - ")
        + (c_.Descr > 0 ? ligne.Texte(c_.Descr) : QString());
    std::map<QString, QVariant> parametres;
    try {
        parametres = Parametres(ligne, verifiee);
    } catch (const std::exception& e) {
        EcrireLigneFichier(log_, origine + QStringLiteral(" ") + QString::fromUtf8(e.what()));
        ++Compteurs.Erreurs;
        vue_.Compter(Compteurs, Total());
        return;
    }
    try {
        // The article, its tariff and its first movement land together, or nothing of the row.
        TSavepointGuard ligneImport(MdBaseFactDev->VaDovuzADO, QStringLiteral("LIGNE_IMPORT"));
        std::vector<std::pair<const char*, QVariant>> entrees;
        std::vector<QByteArray> noms;
        noms.reserve(parametres.size());
        for (const auto& [nom, valeur] : parametres) {
            noms.push_back(nom.toLatin1());
            entrees.emplace_back(noms.back().constData(), valeur);
        }
        TStoredProc& procedure = ExecuterProcedure(r_.SpImport, entrees);
        if (procedure.ParamByName(QStringLiteral("OK")).AsString() == QStringLiteral("F")) {
            EcrireLigneFichier(log_,
                QStringLiteral("Une erreur s'est produite sur la ligne, plusieurs articles possède le même libellé de tarif, importation "
                               "impossible, ligne : %1")
                    .arg(rang));
            ++Compteurs.Erreurs;
        } else {
            const bool cree = procedure.ParamByName(QStringLiteral("RESULTAT")).AsString() == QStringLiteral("I");
            ligneImport.Release();
            ++(cree ? Compteurs.Crees : Compteurs.MisAJour);
        }
    } catch (const std::exception&) {
        EcrireLigneFichier(log_, origine);
        ++Compteurs.Erreurs;
    }
    vue_.Compter(Compteurs, Total());
}

} // namespace

QString CodeTVATaux(double Taux)
{
    const bool outreMer = Entreprise && (Entreprise->WEntDom() || Entreprise->WEntMgr());
    const std::pair<double, const char*> taux[]
        = {{0, outreMer ? "10" : "00"}, {0.9, "05"}, {2.1, outreMer ? "14" : "04"}, {5.5, "01"}, {8.5, "13"}, {10, "02"}, {20, "03"}};
    for (const auto& [valeur, code] : taux)
        if (std::abs(Taux - valeur) < 1e-9)
            return QString::fromLatin1(code);
    return {};
}

QStringList FournisseursImport()
{
    TSQuery fournisseurs;
    DeclarerLecture(fournisseurs, QStringLiteral("QrFournisseurs"), QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR ORDER BY FOU_CODE"));
    fournisseurs.Open();
    QStringList items;
    for (; !fournisseurs.Eof(); fournisseurs.Next())
        items << Champ(fournisseurs, "FOU_CODE").AsString() + QStringLiteral(" - ") + Champ(fournisseurs, "FOU_RAISOC").AsString();
    return items;
}

QString ErreurCorrespondance(const TCorrespondanceImport& C, QString& Controle)
{
    const std::tuple<bool, const char*, const char*> regles[] = {
        {C.ArtCode == 0, "SEArtCode",
            "Vous devez renseigner un numéro de colonne pour la référence de vos articles/prestations, importation impossible"},
        {C.Descr == 0, "SEDescr",
            "Vous devez renseigner un numéro de colonne pour la description de vos articles/prestations, importation impossible"},
        {C.TypeArt == 0 && C.TypeDefaut.isEmpty(), "SETypeArt",
            "Vous devez renseigner un numéro de colonne (ou un type par défaut) pour le type de produit de vos articles/prestations, "
            "importation impossible"},
        {C.ProduitsFF == 0 && C.ProduitsFFDefaut < 0, "SEProduitsFF",
            "Vous devez renseigner un numéro de colonne (ou une valeur par défaut) pour le type de produit de vos articles/prestations "
            "(produits finis ou fabriqués par vaos soins), importation impossible"},
        {C.PrixVente == 0 && !(C.PrixVenteDefaut > 0), "SEPrixVente",
            "Vous devez renseigner un numéro de colonne (ou un prix de vente par défaut) pour vos articles/prestations"},
        {C.TauxTVAVente == 0, "SETauxTVAVente",
            "Vous devez renseigner un numéro de colonne pour le taux de TVA à appliquer à vos prix de vente pour vos articles/prestations"},
    };
    for (const auto& [faute, controle, texte] : regles)
        if (faute) {
            Controle = QString::fromLatin1(controle);
            return QString::fromUtf8(texte);
        }
    return {};
}

TCompteursImport ImporterArticles(const TFeuilleLue& Feuille, const TCorrespondanceImport& Correspondance, TVueImportArticles& Vue)
{
    QDir().mkpath(DossierDonnees());
    const QString log = NomLogOperation(QStringLiteral("import_articles"), Maintenant());
    TImport import(Feuille, Correspondance, Vue, log);
    const int total = import.Total();
    const QString operation = QStringLiteral(" DU TRAITEMENT D'IMPORT DES ARTICLES / PRESTATIONS");
    for (const QString& ligne : {TiretsJournal, DateHeureJournal() + QStringLiteral(" DEBUT") + operation, TiretsJournal})
        EcrireLigneFichier(log, ligne);
    Vue.Compter(import.Compteurs, total);
    const auto cloturer = [&] {
        const TCompteursImport& n = import.Compteurs;
        const QString lignes[] = {QString(), QStringLiteral("Nombre d'articles/prestations dans le fichier : %1").arg(total),
            QStringLiteral("Nombre d'articles/prestations créés           : %1").arg(n.Crees),
            QStringLiteral("Nombre d'articles/prestations mis à jour      : %1").arg(n.MisAJour),
            QStringLiteral("Nombre d' erreurs dans le fichier importé     : %1").arg(n.Erreurs),
            QStringLiteral("Nombre d'articles/prestations traités         : %1").arg(n.Traites), QString(), TiretsJournal,
            DateHeureJournal() + QStringLiteral(" FIN") + operation, TiretsJournal};
        for (const QString& ligne : lignes)
            EcrireLigneFichier(log, ligne);
    };
    // Rows are committed by batches: a commit per row waits each time for the disk, and a row
    // refused is undone alone by its savepoint.
    std::optional<TTransactionGuard> lot;
    try {
        const int premiere = Correspondance.Entete ? 1 : 0;
        for (int index = premiere; index < int(Feuille.size()); ++index) {
            Vue.Avancer(int(std::nearbyint(double(index - premiere + 1) * 100 / std::max(1, total))));
            if (!lot)
                lot.emplace(MdBaseFactDev->VaDovuzADO);
            import.Ligne(index);
            if ((index - premiere + 1) % LignesParLot == 0) {
                lot->Commit();
                lot.reset();
            }
        }
        if (lot)
            lot->Commit();
    } catch (...) {
        // What was imported before the failure stays, as the counters say.
        try {
            if (lot)
                lot->Commit();
        } catch (const std::exception&) {
        }
        cloturer();
        throw;
    }
    cloturer();
    const int erreurs = import.Compteurs.Erreurs;
    if (erreurs == 0)
        MessageDlgInfo(QStringLiteral("Traitement Terminé avec succès"));
    else if (MessageDlgInfoAsk(QStringLiteral("Traitement Terminé - ") + FormatFloat(QStringLiteral("### ##0;### ##0;0"), erreurs).trimmed()
                     + (erreurs == 1 ? QStringLiteral(" erreur détectée") : QStringLiteral(" erreurs détectées")),
                 QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement")))
        Vue.MontrerLog(log);
    return import.Compteurs;
}
