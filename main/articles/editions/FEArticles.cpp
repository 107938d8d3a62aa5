/*
 * Lays out and fills the landscape sheet of one article. The constructor declares the stock query,
 * then builds the labels, bound fields and columns once from the constant tables below. At each
 * run the report calls QrEArticlesBeforePrint, which reads the article's current row, looks up its
 * supplier, eco-participation and stock, and takes out the parts that do not apply. What it takes
 * out is not created again, so one instance suits one article. The component names in the tables
 * tie the steps together: binding, captions, removal and resizing all find their target by name.
 */
#include "FEArticles.h"

#include "CouleursEdition.h"
#include "DeclarationModule.h"
#include "EditionListe.h"
#include "Formes.h"
#include "MArticles.h"
#include "Placement.h"
#include "TexteRiche.h"

namespace {

// Entries without a caption, such as LblFournisseurVal, get their text in QrEArticlesBeforePrint.
// LblPrixAchat and LblPrixAchatUnite both start at 0 on the same line: the second is moved to the
// right of the first once the first has its final caption.
const TDessin titres[]
    = {{"LblTitre", 0, 0, 510, 24, 16, Gras, taLeftJustify, "FICHE ARTICLE"}, {"LblCodeArt", 0, 64, 250, 14, 0, Gras, taLeftJustify, "Code Article"},
        {"LblTypeProduit", 0, 82, 250, 14, 0, Gras, taLeftJustify, "Type de produit"},
        {"LblFournisseur", 0, 100, 250, 14, 0, Gras, taLeftJustify, "Fournisseur"}, {"LblFournisseurVal", 260, 100, 250, 14},
        {"LblRefFournisseur", 0, 118, 250, 14, 0, Gras, taLeftJustify, "Référence fournisseur"},
        {"LblPrixAchat", 0, 136, Ajuste, 14, 0, Gras, taLeftJustify, "Prix d'achat ou prix unitaire"},
        {"LblPrixAchatUnite", 0, 136, Ajuste, 14, 0, Gras, taLeftJustify, "(€ HT)"},
        {"LblPrixAchatTTC", 0, 154, 250, 14, 0, Gras, taLeftJustify, "Prix d'achat ou prix unitaire (€ TTC)"},
        {"LblTauxTVA", 0, 172, 250, 14, 0, Gras, taLeftJustify, "Taux de TVA (achat)"},
        {"LblEcoPart", 540, 64, 230, 14, 0, Gras, taLeftJustify, "Eco-participation"}, {"LblEcoPartVal", 780, 64, 260, 14},
        {"LblGestionStock", 540, 82, 230, 14, 0, Gras, taLeftJustify, "Gestion de Stock"}, {"LblGestionStockVal", 780, 82, 260, 14},
        {"LblStockLimite", 540, 100, 230, 14, 0, Gras, taLeftJustify, "Stock Limite (alerte)"},
        {"LblStock", 540, 130, 230, 14, 0, Gras, taLeftJustify, "Produits/Articles en stock"},
        {"LblEntree", 540, 148, 230, 14, 0, Gras, taLeftJustify, "Entrée de stock"},
        {"LblPrixEntree", 540, 166, 230, 14, 0, Gras, taLeftJustify, "Prix Achat Moyen (€ HT)"},
        {"LblSortie", 540, 184, 230, 14, 0, Gras, taLeftJustify, "Sortie de stock"},
        {"LblPrixSortie", 540, 202, 230, 14, 0, Gras, taLeftJustify, "Prix vente Moyen (€ HT)"},
        {"LblNote", 0, 370, Ajuste, 14, 8, Italique, taLeftJustify, "Les montants sont en €uros sauf précision"}};

// The article's fields in the header.
struct TValeur {
    TDessin Dessin;
    // Must name a field of the dataset that is passed to AjouterValeurs with the table.
    const char* Champ;
    TGenreColonne Genre = TGenreColonne::Texte;
};
// Read from the article's own row. TYPE_ART is bound twice, in the heading line and beside its
// label, and the two need distinct component names.
const TValeur valeursArticle[] = {{{"DbTypeArt", 0, 34, 120, 18, 11, Gras}, "TYPE_ART"}, {{"DbLibCourt", 130, 34, 390, 18, 11, Gras}, "ART_LIBCOURT"},
    {{"DbArtCode", 260, 64, 250, 14}, "ART_CODE"}, {{"DbTypeProduit", 260, 82, 250, 14}, "TYPE_ART"},
    {{"DbRefFournisseur", 260, 118, 250, 14}, "ART_REF_FOURNISSEUR"},
    {{"DbPrixAchat", 260, 136, 250, 14, 0, Normal, taRightJustify}, "ART_PRIX_ACHAT", TGenreColonne::Montant},
    {{"DbMontantTTC", 260, 154, 250, 14, 0, Normal, taRightJustify}, "MONTANT_TTC", TGenreColonne::Montant},
    {{"DbPourcTVAAchat", 260, 172, 250, 14, 0, Normal, taRightJustify}, "POURC_TVA_ACHAT", TGenreColonne::Montant},
    {{"DbStockLimite", 780, 100, 120, 14, 0, Normal, taRightJustify}, "ART_STOCK_LIMITE"}};
// Bound to TblStock. Each of its rows carries the same totals, so the header needs no particular
// row, only one row at least; without any, the whole block is removed.
const TValeur valeursStock[] = {{{"DbSomme", 780, 130, 120, 14, 0, Normal, taRightJustify}, "SOMME", TGenreColonne::Montant},
    {{"DbEntree", 780, 148, 120, 14, 0, Normal, taRightJustify}, "ENTREE", TGenreColonne::Montant},
    {{"DbPrixEntree", 780, 166, 120, 14, 0, Normal, taRightJustify}, "PRIX_ENTREE", TGenreColonne::Montant},
    {{"DbSortie", 780, 184, 120, 14, 0, Normal, taRightJustify}, "SORTIE", TGenreColonne::Montant},
    {{"DbPrixSortie", 780, 202, 120, 14, 0, Normal, taRightJustify}, "PRIX_SORTIE", TGenreColonne::Montant}};
const TDessin description[] = {{"DbDesignation", 0, 196, 510, 110}};
// Separates the left half of the header, which ends at 510, from the right half, which starts at
// 540. The height given here is replaced before printing.
const TDessin regle[] = {{"ShpVertical", 525, 0, 2, 360}};

constexpr TAlignment droite = taRightJustify;
constexpr TGenreColonne montant = TGenreColonne::Montant;
// The detail columns are split over several tables because they do not share one dataset and one
// caption is only known at construction. Positions must still fit across the tables: the tariff
// columns end at 295 + 90 = 385, the eco-participation runs from 390 to 470, the contributions
// from 475 to 555, and the next table starts at 560.
const TColonne colonnesTarif[] = {{"Tarif", "ART_TAR_LIB", 0, 195}, {"Prix vente HT", "ART_PRIX_BRUT", 200, 90, droite, montant},
    {"Marge Brute %", "ART_MARGE_BRUT", 295, 90, droite, montant}};
const TColonne colonneEcoPart[] = {{"Eco. Part.", "MNT_ECO_PART", 390, 80, droite, montant}};
const TColonne colonnesCharges[] = {{"Prél. Lib.", "MNT_IMPOTS", 560, 80, droite, montant}, {"C.F.P.", "MNT_CONT_FORM", 645, 80, droite, montant},
    {"Prix Net HT", "ART_PRIX_VENTE", 730, 95, droite, montant}, {"Marge nette %", "MARGE_NETTE", 830, 100, droite, montant},
    {"Marge nette €", "MARGE_NET_EUROS", 935, 105, droite, montant}};

// The groups below are removed as wholes, so that no label stays without its value. Their names
// must match those of the tables above exactly, since removal goes by name.
const char* const ecoParticipation[] = {"LblEcoPart", "LblEcoPartVal"};
const char* const gestionStock[] = {"LblGestionStock", "LblGestionStockVal"};
const char* const stockLimite[] = {"LblStockLimite", "DbStockLimite"};
const char* const blocStock[]
    = {"LblStock", "DbSomme", "LblEntree", "DbEntree", "LblPrixEntree", "DbPrixEntree", "LblSortie", "DbSortie", "LblPrixSortie", "DbPrixSortie"};

// What is left of the header: the vertical rule's height, the band's height, the note's top.
struct TTailleEntete {
    int Regle, Bande, Note;
};
// The three heights belong together: the rule ends above the note, and the note starts above the
// band's end. With movements, for instance, the rule stops at 386, the note starts at 396 and the
// band ends at 416. Moving a line of the header means adjusting the sets that still show it.
constexpr TTailleEntete stockNonGere{360, 390, 370};
constexpr TTailleEntete stockSansMouvement{390, 410, 400};
constexpr TTailleEntete stockAvecMouvements{386, 416, 396};
constexpr TTailleEntete prestation{320, 350, 340};

QString Champ(const TDataSet& D, const char* Nom)
{
    return D.FieldByName(QString::fromLatin1(Nom)).AsString();
}

// Creates the fields one at a time, then finds each again by name in the band's report to bind it.
// The result is dereferenced unchecked, which holds because the component was just added; a name
// must therefore be unique in the report.
void AjouterValeurs(TQRBand& Bande, TDataSet& DataSet, std::span<const TValeur> Valeurs)
{
    for (const TValeur& v : Valeurs) {
        Ajouter<TQRDBText>(Bande, std::span(&v.Dessin, 1));
        LierChamp(*Bande.Rapport().Composant<TQRDBText>(QString::fromLatin1(v.Dessin.Nom)), DataSet, QString::fromLatin1(v.Champ), v.Genre);
    }
}

} // namespace

TFrmEArticles::TFrmEArticles(TMdArticles& Module, bool NoirEtBlanc)
    : TFrmEArticles(Module, NoirEtBlanc, "Cotis. Soc.")
{
}

TFrmEArticles::TFrmEArticles(TMdArticles& Module, bool NoirEtBlanc, const char* LegendeCotisations)
    : NoirEtBlanc(NoirEtBlanc)
    , md_(Module)
{
    // Each movement's row carries the article's totals: entries empty without any, exits 0, and
    // the average prices 0 without movement of their kind, empty when their quantities sum to 0.
    DeclarerLecture(TblStock, QStringLiteral("TblStock"),
        QStringLiteral("SELECT S.ID, "
                       "(SELECT SUM(E.STOCK_QTE) FROM STOCK E WHERE E.ART_CODE = A.ART_CODE AND E.TYPE_STOCK = 'Entree') AS ENTREE, "
                       "COALESCE((SELECT SUM(O.STOCK_QTE) FROM STOCK O WHERE O.ART_CODE = A.ART_CODE AND O.TYPE_STOCK = 'Sortie'), 0) AS SORTIE, "
                       "COALESCE((SELECT SUM(E.STOCK_QTE) FROM STOCK E WHERE E.ART_CODE = A.ART_CODE AND E.TYPE_STOCK = 'Entree'), 0) "
                       "- COALESCE((SELECT SUM(O.STOCK_QTE) FROM STOCK O WHERE O.ART_CODE = A.ART_CODE AND O.TYPE_STOCK = 'Sortie'), 0) AS SOMME, "
                       "CASE WHEN EXISTS (SELECT 1 FROM STOCK E WHERE E.ART_CODE = A.ART_CODE AND E.TYPE_STOCK = 'Entree') THEN "
                       "(SELECT SUM(E.STOCK_QTE * E.PRIX_UNIT) / NULLIF(SUM(E.STOCK_QTE), 0) FROM STOCK E "
                       "WHERE E.ART_CODE = A.ART_CODE AND E.TYPE_STOCK = 'Entree') ELSE 0 END AS PRIX_ENTREE, "
                       "CASE WHEN EXISTS (SELECT 1 FROM STOCK O WHERE O.ART_CODE = A.ART_CODE AND O.TYPE_STOCK = 'Sortie') THEN "
                       "(SELECT SUM(O.STOCK_QTE * O.PRIX_UNIT) / NULLIF(SUM(O.STOCK_QTE), 0) FROM STOCK O "
                       "WHERE O.ART_CODE = A.ART_CODE AND O.TYPE_STOCK = 'Sortie') ELSE 0 END AS PRIX_SORTIE "
                       "FROM STOCK S JOIN ARTICLES A ON A.ART_CODE = S.ART_CODE WHERE S.ART_CODE = :ART_CODE ORDER BY S.ID"));
    // Comes last because the layout binds its stock fields to TblStock.
    Construire(LegendeCotisations);
}

TFrmEArticles::~TFrmEArticles() = default;

void TFrmEArticles::Construire(const char* LegendeCotisations)
{
    QrEArticles.Orientation = QPageLayout::Landscape;
    QrEArticles.ReportTitle = QStringLiteral("Articles");
    // The tariffs drive the detail band, one line for each; the article and stock datasets only
    // feed fields.
    QrEArticles.DataSet = &md_.TblArtTarif;
    // The callback keeps a pointer to this object, which must therefore stay in place and alive
    // while the report runs.
    QrEArticles.BeforePrint = [this](TQuickRep&) { QrEArticlesBeforePrint(); };

    TQRBand& entete = QrEArticles.AjouterBande(rbPageHeader, QStringLiteral("QrBandEntete"));
    // The tallest of the four layouts; the height that fits the article is set before printing.
    entete.Height = stockAvecMouvements.Bande;
    PremierePageSeulement(entete, entetes_);
    Ajouter<TQRLabel>(entete, titres);
    AjouterValeurs(entete, md_.TblArticles, valeursArticle);
    AjouterValeurs(entete, TblStock, valeursStock);
    Ajouter<TQRDBRichText>(entete, description);
    TQRDBRichText& designation = *QrEArticles.Composant<TQRDBRichText>(QStringLiteral("DbDesignation"));
    designation.DataSet = &md_.TblArticles;
    designation.DataField = QStringLiteral("ART_DESIGNATION");
    Ajouter<TQRShape>(entete, regle);
    QrEArticles.Composant<TQRShape>(QStringLiteral("ShpVertical"))->Shape = qrsVertLine;

    TQRBand& colonnes = QrEArticles.AjouterBande(rbColumnHeader, QStringLiteral("QrBandColonnes"));
    colonnes.Height = 20;
    TQRBand& detail = QrEArticles.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 18;
    // Built here rather than in a constant table because its caption comes from the constructor.
    const TColonne cotisations[] = {{LegendeCotisations, "MNT_CHARGES_SOC", 475, 80, droite, montant}};
    ConstruireColonnes(colonnes, detail, &md_.TblArtTarif, colonnesTarif);
    // The eco-participation comes from the article's row, not from the tariff's, so the same
    // amount is repeated on every tariff line.
    ConstruireColonnes(colonnes, detail, &md_.TblArticles, colonneEcoPart);
    ConstruireColonnes(colonnes, detail, &md_.TblArtTarif, cotisations);
    ConstruireColonnes(colonnes, detail, &md_.TblArtTarif, colonnesCharges);

    ConstruirePiedListe(QrEArticles.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
}

// Does nothing when the report has no label of that name, for instance after its group was
// removed.
void TFrmEArticles::Legende(const char* Nom, const QString& Texte)
{
    if (TQRLabel* l = QrEArticles.Composant<TQRLabel>(QString::fromLatin1(Nom)))
        l->SetCaption(Texte);
}

// Expects TblArticles to stand on the article to print. It first chooses what to keep and the
// matching sizes, then writes the captions, and applies the sizes at the end.
void TFrmEArticles::QrEArticlesBeforePrint()
{
    // Restarts the counter handed to PremierePageSeulement, so that a new run treats its first
    // page as a first page again.
    entetes_ = 0;
    RemplirPiedListe(QrEArticles);
    ColorerTexte(QrEArticles.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc, CouleurQt(0xF2C200));
    ColorerEnTete(*QrEArticles.Bande(rbColumnHeader), NoirEtBlanc);

    const TDataSet& article = md_.TblArticles;
    const auto retirer = [this](std::span<const char* const> Noms) {
        for (const char* nom : Noms)
            QrEArticles.Supprimer(QString::fromLatin1(nom));
    };
    // Starts with the sizes for a service; the branch for other types replaces them in each of its
    // cases.
    TTailleEntete taille = prestation;
    if (Champ(article, "TYPE_ART") != QStringLiteral("Services")) {
        // Closed before the parameter changes, so that opening runs the query for this article's
        // code and not with an earlier result. The stock and supplier queries below follow the
        // same order.
        md_.QrRechEcoPart.Close();
        md_.QrRechEcoPart.ParamByName(QStringLiteral("CODE")).SetAsString(Champ(article, "ECO_PART"));
        md_.QrRechEcoPart.Open();
        Legende("LblEcoPartVal",
            md_.QrRechEcoPart.IsEmpty() ? QStringLiteral("Non renseignée")
                                        : Champ(md_.QrRechEcoPart, "CODE") + QStringLiteral(" - ") + Champ(md_.QrRechEcoPart, "LIBELLE"));
        // Only "T" means that stock is managed; any other value, an empty one included, prints
        // "Non" and leaves TblStock unread.
        if (Champ(article, "ART_GESTION_STOCK") != QStringLiteral("T")) {
            Legende("LblGestionStockVal", QStringLiteral("Non"));
            retirer(stockLimite);
            retirer(blocStock);
            taille = stockNonGere;
        } else {
            Legende("LblGestionStockVal", QStringLiteral("Oui"));
            TblStock.Close();
            TblStock.ParamByName(QStringLiteral("ART_CODE")).SetAsString(Champ(article, "ART_CODE"));
            TblStock.Open();
            // Managed stock without movements loses only the totals: its limit still applies and
            // stays on the sheet.
            if (TblStock.IsEmpty()) {
                retirer(blocStock);
                taille = stockSansMouvement;
            } else {
                taille = stockAvecMouvements;
            }
        }
        Legende("LblPrixAchat", QStringLiteral("Prix d'achat ou prix unitaire"));
    } else {
        retirer(ecoParticipation);
        retirer(gestionStock);
        retirer(stockLimite);
        retirer(blocStock);
        Legende("LblPrixAchat", QStringLiteral("Frais associés à la prestation"));
    }
    // Has to follow the choice of caption above, because the first label's width depends on its
    // text. With the label at 0 and a width of 180, the unit would start at 184.
    if (const TQRLabel* prix = QrEArticles.Composant<TQRLabel>(QStringLiteral("LblPrixAchat")))
        if (TQRLabel* unite = QrEArticles.Composant<TQRLabel>(QStringLiteral("LblPrixAchatUnite")))
            unite->Left = prix->Left + prix->Width + 4;

    const QString fournisseur = Champ(article, "FOU_CODE");
    // The supplier is looked up only when the article names one; otherwise the label says so
    // instead of staying blank.
    if (!fournisseur.isEmpty()) {
        md_.QrRechFournisseur.Close();
        md_.QrRechFournisseur.ParamByName(QStringLiteral("FOU_CODE")).SetAsString(fournisseur);
        md_.QrRechFournisseur.Open();
        Legende("LblFournisseurVal", fournisseur + QStringLiteral(" - ") + Champ(md_.QrRechFournisseur, "FOU_RAISOC"));
    } else {
        Legende("LblFournisseurVal", QStringLiteral("Non renseigné"));
    }

    // Applied once the case is settled. Managed stock without movements, for instance, gives a
    // band of 410, a rule of 390 and a note at 400.
    QrEArticles.Bande(rbPageHeader)->Height = taille.Bande;
    if (TQRShape* r = QrEArticles.Composant<TQRShape>(QStringLiteral("ShpVertical")))
        r->Height = taille.Regle;
    if (TQRLabel* note = QrEArticles.Composant<TQRLabel>(QStringLiteral("LblNote")))
        note->Top = taille.Note;
    // The description is rich text and can bring colours of its own, so the choice of black and
    // white is passed to it separately.
    if (TQRDBRichText* d = QrEArticles.Composant<TQRDBRichText>(QStringLiteral("DbDesignation")))
        d->ModeCouleur = NoirEtBlanc ? TModeCouleur::NoirEtBlanc : TModeCouleur::Couleur;
}
