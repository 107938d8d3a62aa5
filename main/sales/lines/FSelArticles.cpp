/*
 * Builds the article pickers of a document line and turns the chosen row into a TArticleChoisi.
 * The base class holds what both pickers share: typing in a box or clicking a kind rebuilds the
 * query from its stored text, and moving to another row refreshes the stock panel. A derived class
 * supplies its query, columns and search boxes. SelectArticle runs the picker without VAT, and
 * LireArticleChoisi reads the current row of either one.
 */
#include "FSelArticles.h"

#include "ChargesTarifs.h"
#include "ConditionsRecherche.h"
#include "ControlesParNom.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The list's rows are read as the grid shows them, not all at each keystroke.
constexpr int LignesParPaquet = 60;

// Flags are stored as text in the database; "T" is true, and the option reader below takes other
// values as false.
const QString Oui = QStringLiteral("T");

// The picker's figures that hang on the rates.
const std::initializer_list<const char*> chiffresSelection = {"MNT_CHARGES", "ART_PRIX_VENTE"};

// The format has three sections, for positive, negative and zero amounts. Three decimals are used
// only when the settings object exists and asks for them; otherwise two.
QString FormatPrix()
{
    return ParamGeneraux != nullptr && ParamGeneraux->WParamGeneAppli3Dec() ? QStringLiteral("### ##0.000;-### ##0.000;0.000")
                                                                            : QStringLiteral("### ##0.00;-### ##0.00;0.00");
}

// Changes the text colour alone on a copy of the label's palette; AfficherStock undoes it by
// setting a default palette.
void Colorer(QLabel* Label, const QColor& Couleur)
{
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, Couleur);
    Label->setPalette(palette);
}

} // namespace

// The parent class gets the query with the active-article condition already in place of %1, while
// modele_ keeps the raw text, because each search has to fill %1 again with new conditions.
TFrmSelArticlesBase::TFrmSelArticlesBase(const QString& Nom, const QString& Titre, const QString& Modele, const std::vector<TColonneListe>& Colonnes,
    const std::vector<TBoiteRecherche>& Boites, QWidget* parent)
    : TFrmListeSelection(Nom, Titre, Modele.arg(QStringLiteral(" Where A.ACTIF = 'T'")), Colonnes, parent)
    , modele_(Modele)
{
    DbgExercice->setObjectName(QStringLiteral("DbgArticles"));
    QrSelect->PacketRecords = LignesParPaquet;
    DeclarerProcedure(spStock_, QStringLiteral("SpStockArticle"), QStringLiteral("STOCK_ARTICLE"));

    auto* recherche = new QHBoxLayout;
    // The order of Boites is kept in boites_, and ChercherArticles numbers its parameters from it.
    for (const TBoiteRecherche& b : Boites) {
        auto* boite = Nomme<QLineEdit>(this, b.Nom);
        boite->setMaxLength(b.Longueur);
        boite->setPlaceholderText(QStringLiteral("Rechercher"));
        boites_.emplace_back(boite, b.Colonne);
        recherche->addWidget(boite);
        // Each change of text runs the search again, with no button to press; this includes text
        // set by code.
        connect(boite, &QLineEdit::textChanged, this, [this] { ChercherArticles(); });
    }
    // Relies on Boites holding at least one entry, with the article code first.
    EdRechArticle = boites_.front().first;
    // Found by object name, so a derived picker must list a box called EdRechLib or this pointer
    // is null.
    EdRechLib = findChild<QLineEdit*>(QStringLiteral("EdRechLib"));

    RgArticles = new QButtonGroup(this);
    RgArticles->setObjectName(QStringLiteral("RgArticles"));
    auto* types = new QHBoxLayout;
    const char* const noms[] = {"RbTous", "RbProduits", "RbPrestations"};
    const QString libelles[] = {QStringLiteral("Tous"), QStringLiteral("Produits"), QStringLiteral("Prestations")};
    for (int i = 0; i < 3; ++i) {
        auto* bouton = Nomme<QRadioButton>(this, noms[i]);
        bouton->setText(libelles[i]);
        // The ids are read back by ChercherArticles: 0 for everything, 1 for goods, 2 for
        // services.
        RgArticles->addButton(bouton, i);
        types->addWidget(bouton);
    }
    // idClicked answers user clicks only, so checking the first button here starts no search.
    RgArticles->button(0)->setChecked(true);
    connect(RgArticles, &QButtonGroup::idClicked, this, [this] { ChercherArticles(); });
    types->addStretch();

    LblStock = Nomme<QLabel>(this, "LblStock");
    LblDestockage = Nomme<QLabel>(this, "LblDestockage");
    LblTotal = Nomme<QLabel>(this, "LblTotal");
    auto* stock = new QGridLayout;
    const QString titres[] = {QStringLiteral("Stock"), QStringLiteral("Déstockage prévisionnel "), QStringLiteral("Total ")};
    // Same order as the titles above, since one index places both the title and its value in a
    // column.
    QLabel* valeurs[] = {LblStock, LblDestockage, LblTotal};
    for (int i = 0; i < 3; ++i) {
        stock->addWidget(new QLabel(titres[i], this), 0, i);
        stock->addWidget(valeurs[i], 1, i);
    }
    types->addLayout(stock);

    // The kinds and the stock panel go in at the top, then the search boxes at index 1, just below
    // them.
    Disposition->insertLayout(0, types);
    Disposition->insertLayout(1, recherche);

    // Prices in the decimals of the settings.
    for (const char* champ : {"ART_PRIX_ACHAT", "PRIX_REVIENT", "ART_PRIX_BRUT", "ART_PRIX_VENTE"}) {
        // FindField lets a query leave out one of these columns. A null price shows as blank,
        // which keeps it distinct from a real zero, and the format is worked out at each display.
        if (TField* f = QrSelect->FindField(QString::fromLatin1(champ)))
            f->OnGetText
                = [](TField& Sender, QString& Texte, bool) { Texte = Sender.IsNull() ? QString() : FormatFloat(FormatPrix(), Sender.AsFloat()); };
    }
    // Both the navigation state and the stock depend on the current row, so they are refreshed at
    // each move; for goods this means one stored procedure call per move.
    QrSelect->AfterScroll = [this](TDataSet&) {
        Navigation->MajNavigation();
        AfficherStock();
    };
}

void TFrmSelArticlesBase::showEvent(QShowEvent* event)
{
    TFrmListeSelection::showEvent(event);
    // Fills the panel at opening without waiting for a move in the list; AfficherStock copes with
    // a closed or empty query.
    AfficherStock();
}

// Starts again from modele_ at each call, so no condition of the previous search remains. Text
// boxes give "contains" conditions on their own columns, and the kind adds one more unless
// everything is wanted.
void TFrmSelArticlesBase::ChercherArticles()
{
    TConditionsRecherche conditions;
    int n = 0;
    // The counter also moves on for blank boxes, so a parameter belongs to a position: text in the
    // third box is RECH3 even when the first two are empty.
    for (const auto& [boite, colonne] : boites_)
        conditions.Contient(colonne, QStringLiteral("RECH%1").arg(++n), boite->text().trimmed());
    if (RgArticles->checkedId() == 1)
        conditions.Ajouter(QStringLiteral("A.TYPE_ART = 'Biens'"));
    else if (RgArticles->checkedId() == 2)
        conditions.Ajouter(QStringLiteral("A.TYPE_ART = 'Services'"));
    // The constructor's active-article condition is not part of modele_, so it must be added on
    // each search or inactive articles would appear.
    conditions.Ajouter(QStringLiteral("A.ACTIF = 'T'"));
    conditions.Preparer(*QrSelect, modele_);
    QrSelect->Open();
    QrSelect->First();
    Navigation->MajNavigation();
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Shows the stock, the planned outflow and what remains for the current article, or "N/A" when
// there is nothing to count.
void TFrmSelArticlesBase::AfficherStock()
{
    // The state of the query is tested before the field is read, as there is no row to read from a
    // closed or empty list. Services carry no stock.
    if (!QrSelect->Active() || QrSelect->IsEmpty() || QrSelect->FieldByName(QStringLiteral("TYPE_ART")).AsString() == QLatin1String("Services")) {
        for (QLabel* l : {LblStock, LblDestockage, LblTotal}) {
            l->setText(QStringLiteral("N/A"));
            // A default palette removes the colour left by the previous article.
            l->setPalette(QPalette());
        }
        return;
    }
    ExecuterProcedure(spStock_, {{"ART_CODE", QrSelect->FieldByName(QStringLiteral("ART_CODE")).AsString()}});
    const int stock = spStock_.ParamByName(QStringLiteral("VAL_STOCK")).AsInteger();
    const int sorties = spStock_.ParamByName(QStringLiteral("VAL_STOCK_VIRTUEL")).AsInteger();
    // With a stock of 10 and outflows of 3 the total is 7: orange if the limit is 7, red if it is
    // 8, green if it is 5.
    const int total = stock - sorties;
    // Cut to a whole number so that it compares with the integer total; a limit of 7.9 counts as
    // 7.
    const int limite = int(QrSelect->FieldByName(QStringLiteral("ART_STOCK_LIMITE")).AsFloat());
    LblStock->setText(QString::number(stock));
    LblDestockage->setText(QString::number(sorties));
    LblTotal->setText(QString::number(total));
    Colorer(LblTotal, total == limite ? QColor(255, 128, 64) : total < limite ? QColor(Qt::red) : QColor(0, 128, 0));
}

// Starts from a blank structure and replaces Choix as a whole, so no value of an earlier choice
// survives. A closed or empty list gives an empty Code, which SelectArticle_TVA tests.
void LireArticleChoisi(const TFrmSelArticlesBase& Fiche, TArticleChoisi& Choix)
{
    const TSQuery& l = *Fiche.QrSelect;
    const auto champ = [&l](const char* nom) -> TField& { return l.FieldByName(QString::fromLatin1(nom)); };
    // Unlike the reader above, this one accepts a missing column and takes it as false.
    const auto option = [&l](const char* nom) {
        const TField* f = l.FindField(QString::fromLatin1(nom));
        return f != nullptr && f->AsString() == Oui;
    };
    TArticleChoisi c;
    if (l.Active() && !l.IsEmpty()) {
        c.Code = champ("ART_CODE").AsString();
        c.Designation = champ("ART_DESIGNATION").AsString();
        c.IntCode = champ("INT_CODE").AsString();
        c.UniteJH = champ("UNIT_J_H").AsInteger();
        c.ServicesPersonne = option("SERV_PERS");
        c.TarifId = champ("ART_TAR_ID").AsInteger();
        c.PrixTarif = champ("ART_PRIX_BRUT").AsFloat();
        c.Offert = option("MNT_A_ZERO");
        c.Unite = champ("UNITE").AsString();
        c.AppliquerForfait = option("APPLIQUER_FORFAIT");
        c.PrixForfait = champ("ART_PRIX_FORFAIT").AsFloat();
        c.LibCourt = champ("ART_LIBCOURT").AsString();
        c.LienWeb = champ("ART_LIEN_WEB").AsString();
        c.CodeNature = champ("SAP_CODE_NATURE").AsString();
        c.CodeActivite = champ("SAP_CODE_ACTIVITE").AsString();
        c.DescriptionSAP = option("SP_DESCRIPTION_SAP");
        // The presence of MNT_TTC marks the VAT picker. DF_TYPE_TVA would not do as a test: the
        // other query also has it, but there it is the article's code and not the tariff's.
        if (const TField* ttc = l.FindField(QStringLiteral("MNT_TTC"))) {
            c.TypeTVA = champ("DF_TYPE_TVA").AsString();
            c.PrixTTC = ttc->AsFloat();
        }
    }
    Choix = c;
}

// The inner join leaves out articles that have no tariff, unlike the VAT picker. The tariff's VAT
// code is renamed TAR_TVA because the article's own DF_TYPE_TVA is already selected.
TFrmSelArticles::TFrmSelArticles(int, QWidget* parent)
    : TFrmSelArticlesBase(QStringLiteral("FrmSelArticles"), QStringLiteral("Sélection de l'article"),
        QStringLiteral("Select A.ART_CODE, A.ART_DESIGNATION, A.ART_PRIX_ACHAT, A.DF_TYPE_TVA, A.TYPE_ART, A.DF_NB_LIG, A.ECO_PART, "
                       "A.ART_LIBCOURT, A.FOU_CODE, A.ART_REF_FOURNISSEUR, A.ART_STOCK, A.ART_STOCK_LIMITE, A.ART_GESTION_STOCK, A.INT_CODE, "
                       "A.SERV_PERS, A.UNIT_J_H, A.ART_FACTURABLE, A.UNITE, A.ART_ALERTE_STOCK, A.ACTIF, A.ART_CHEM_IMAGE, A.ART_LIEN_WEB, "
                       "A.FAMILLE, A.SOUS_FAMILLE, A.CODE_COMPTA_VENTE, A.CODE_COMPTA_ACHAT, A.DF_TYPE_TVA_ACHAT, A.TYPE_BIENS, "
                       "A.SAP_CODE_NATURE, A.SAP_CODE_ACTIVITE, A.SAP_API_TIERS, A.NB_HEURES_FORFAIT, A.SP_DESCRIPTION_SAP, "
                       "T.ART_MARGE_BRUT, T.ART_PRIX_BRUT, T.ART_TAR_DEFAUT, T.ART_TAR_ID, T.ART_TAR_LIB, T.MNT_A_ZERO, T.PRIX_REVIENT, "
                       "T.ART_PRIX_FORFAIT, T.APPLIQUER_FORFAIT, T.DF_TYPE_TVA As TAR_TVA, ")
            + ColonnesStockees(QStringLiteral("T"), chiffresSelection)
            + QStringLiteral(" From ARTICLES A Join ART_TARIF T On T.ART_CODE = A.ART_CODE%1 Order By A.ART_CODE, T.ART_TAR_ID"),
        {{QStringLiteral("ART_CODE"), QStringLiteral("Référence"), 110}, {QStringLiteral("ART_REF_FOURNISSEUR"), QStringLiteral("Ref. four."), 110},
            {QStringLiteral("ART_LIBCOURT"), QStringLiteral("Libellé"), 220}, {QStringLiteral("ART_TAR_LIB"), QStringLiteral("Tarif"), 140},
            {QStringLiteral("PRIX_REVIENT"), QStringLiteral("Prix Achat"), 90, ftFloat},
            {QStringLiteral("ART_MARGE_BRUT"), QStringLiteral("Marge (%)"), 80, ftFloat},
            {QStringLiteral("ART_PRIX_BRUT"), QStringLiteral("Prix Brut"), 90, ftFloat},
            {QStringLiteral("MNT_CHARGES"), QStringLiteral("Cotisations"), 90, ftFloat, 0, fkCalculated},
            {QStringLiteral("ART_PRIX_VENTE"), QStringLiteral("Prix Net"), 90, ftFloat, 0, fkCalculated}},
        {{"EdRechArticle", QStringLiteral("A.ART_CODE"), 15}, {"EdRechArtRefFou", QStringLiteral("A.ART_REF_FOURNISSEUR"), 30},
            {"EdRechLib", QStringLiteral("A.ART_LIBCOURT"), 30}, {"EdRechTarif", QStringLiteral("T.ART_TAR_LIB"), 60}},
        parent)
{
    CalculerChargesTarifs(*QrSelect, chiffresSelection);
    // These two boxes exist only in this picker's table, so they are looked up here and not in the
    // base class.
    EdRechArtRefFou = findChild<QLineEdit*>(QStringLiteral("EdRechArtRefFou"));
    EdRechTarif = findChild<QLineEdit*>(QStringLiteral("EdRechTarif"));
    TaillerFenetre(*this, {1040, 600});
}

bool SelectArticle(int Option, TArticleChoisi& Choix)
{
    const auto fiche = std::make_unique<TFrmSelArticles>(Option);
    if (fiche->exec() != QDialog::Accepted)
        return false;
    // The row is read after exec has returned, while the dialog object still owns its query; the
    // dialog must therefore outlive this call.
    LireArticleChoisi(*fiche, Choix);
    return true;
}
