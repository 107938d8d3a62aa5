// The main window's dashboard: the billing and accounting pages, the ceilings panel, the page
// switch and the figures that open their screens. The figures are computed in main/dashboard.

#include "FPrincipale.h"

#include "FCptResultat.h"
#include "FMessageInfoTVA.h"
#include "FMessageRgltCharges.h"
#include "FRecette.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MCptResultat.h"
#include "MTdbFact.h"
#include "Messages.h"
#include "SeuilsCA.h"
#include "SoldeTVATableauBord.h"
#include "TableauBord.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1Fiche.h"
#include "UStdDate.h"

#include <QChartView>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Builds the dashboard's two pages of named labels, then fills them with figures and opens detail
// screens when some are clicked. The labels are looked up by object name, so a name must be the
// same where it is created, listed and written; the lookups are used without a null test, so the
// pages must be built before any refresh. MajSeuilsCA drives the full refresh: the ceilings first,
// then the billing and accounting pages. The accounting page is also refreshed each time it is
// opened. Most figures cover the current fiscal year held in the shared globals, others the
// current month or calendar year.
const QString FormatTableauBord = QStringLiteral("### ##0.00 €;-### ##0.00 €;-");
const QColor Vert(0, 128, 0);
const QColor Orange(244, 152, 56);
const QColor Rouge(255, 0, 0);

// A label that runs its action when clicked.
class FiltreClic : public QObject {
public:
    // The label becomes the filter's parent, so the filter is destroyed with it. That is why
    // callers create one with new and keep no pointer.
    FiltreClic(QLabel* Libelle, std::function<void()> Action)
        : QObject(Libelle)
        , action_(std::move(Action))
    {
        Libelle->installEventFilter(this);
        Libelle->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* Objet, QEvent* Evenement) override
    {
        // The type is tested first, which makes the cast to a mouse event valid. The action runs
        // on release of the left button and the event stops here; everything else goes on to the
        // label.
        if (Evenement->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(Evenement)->button() == Qt::LeftButton) {
            action_();
            return true;
        }
        return QObject::eventFilter(Objet, Evenement);
    }

private:
    std::function<void()> action_;
};

// Without a name the label cannot be found by findChild, which suits captions that are never
// rewritten.
QLabel* Libelle(QWidget* Parent, const QString& Nom, const QString& Texte = {})
{
    auto* l = new QLabel(Texte, Parent);
    if (!Nom.isEmpty())
        l->setObjectName(Nom);
    return l;
}

// The page's content, scrolled when the screen is too small for it.
QWidget* PageDefilante(QWidget* Page)
{
    // Returns the inner widget, not the page: blocks must take it as parent to scroll with the
    // rest. The page gets its layout here, so it must not have one already.
    auto* defilement = new QScrollArea(Page);
    // Lets the content grow with the page; scroll bars come only when its minimum size no longer
    // fits.
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto* contenu = new QWidget(defilement);
    defilement->setWidget(contenu);
    auto* colonne = new QVBoxLayout(Page);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(defilement);
    return contenu;
}

// A block of figures: a caption and its value label per row.
QGroupBox* Bloc(QWidget* Parent, const QString& Titre, std::initializer_list<std::pair<const char*, const char*>> Lignes)
{
    // Each pair gives the value label's object name, then the caption. The value starts as "-",
    // the same mark that TexteTableauBord gives for zero, and a refresh later finds it by its
    // name.
    auto* bloc = new QGroupBox(Titre, Parent);
    auto* grille = new QGridLayout(bloc);
    int ligne = 0;
    for (const auto& [nom, texte] : Lignes) {
        QLabel* legende = Libelle(bloc, {}, QString::fromUtf8(texte));
        legende->setWordWrap(true);
        grille->addWidget(legende, ligne, 0);
        QLabel* valeur = Libelle(bloc, QString::fromLatin1(nom), QStringLiteral("-"));
        valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grille->addWidget(valeur, ligne++, 1);
    }
    return bloc;
}

// Five rows of a top five, each of the labels whose names start as given, numbered 1 to 5.
QGroupBox* BlocTop(QWidget* Parent, const QString& Titre, std::initializer_list<const char*> Colonnes)
{
    auto* bloc = new QGroupBox(Titre, Parent);
    auto* grille = new QGridLayout(bloc);
    // The number is part of the name, while grid rows count from 0: "LblCliCode" with 3 gives
    // LblCliCode3 in row 2. RemplirTop puts the same names together, so both must keep to five
    // rows counted from 1.
    for (int k = 1; k <= 5; ++k) {
        int colonne = 0;
        for (const char* nom : Colonnes)
            grille->addWidget(Libelle(bloc, QString::fromLatin1(nom) + QString::number(k)), k - 1, colonne++);
    }
    return bloc;
}

// Changes only the text colour, in a copy of the label's palette that is then set back.
void Couleur(QLabel* Label, TAlerte Alerte)
{
    QPalette p = Label->palette();
    switch (Alerte) {
    case TAlerte::Vert:
        p.setColor(QPalette::WindowText, Vert);
        break;
    case TAlerte::Orange:
        p.setColor(QPalette::WindowText, Orange);
        break;
    case TAlerte::Rouge:
        p.setColor(QPalette::WindowText, Rouge);
        break;
    case TAlerte::Aucune:
        // Takes the parent's colour again, so that a label once red does not stay red when its
        // alert has ended.
        p.setColor(QPalette::WindowText, Label->parentWidget()->palette().color(QPalette::WindowText));
        break;
    }
    Label->setPalette(p);
}

// The format's three parts, split by semicolons, serve positive, negative and zero amounts, so 0
// reads "-". Trimming removes the blanks that the thousands pattern can leave before a small
// amount.
QString TexteTableauBord(double Montant)
{
    return FormatFloat(FormatTableauBord, Montant).trimmed();
}

// Reads the dashboard data set as it stands at the time of the call. The contribution fields are
// read again after each CalculChargesSociales, so the same name can give another figure later in
// the same refresh.
double Champ(const char* Nom)
{
    return MdBaseFactDev->CdsTablBord.FieldByName(QLatin1StringView(Nom)).AsFloat();
}

QDate DebutMois(const QDate& Jour)
{
    return QDate(Jour.year(), Jour.month(), 1);
}

// The day comes from the calendar, so any day of February gives the 28th, or the 29th in a leap
// year.
QDate FinMois(const QDate& Jour)
{
    return QDate(Jour.year(), Jour.month(), Jour.daysInMonth());
}

// A top five's rows emptied, then its entries written; without any, "Aucune donnée" centred in
// the first name. Code is null for a block that shows no code.
void RemplirTop(QWidget* Fenetre, const std::vector<TEntreeTop>& Entrees, const char* Code, const char* Nom, const char* Montant)
{
    // Ranks count from 1, as in the names made by BlocTop. An unknown name gives null, so the
    // caller must pass prefixes of existing blocks and at most five entries.
    const auto libelle = [Fenetre](const char* prefixe, std::size_t rang) {
        return Fenetre->findChild<QLabel*>(QString::fromLatin1(prefixe) + QString::number(rang));
    };
    // All five rows are emptied first: with two entries today and five before, rows 3 to 5 would
    // otherwise keep old names and amounts.
    for (std::size_t k = 1; k <= 5; ++k)
        for (const char* prefixe : {Code, Nom, Montant})
            if (prefixe != nullptr)
                libelle(prefixe, k)->clear();
    QLabel* premier = libelle(Nom, 1);
    if (Entrees.empty()) {
        premier->setText(QStringLiteral("Aucune donnée"));
        premier->setAlignment(Qt::AlignCenter);
        return;
    }
    // Undoes the centring that an earlier refresh without entries may have left on this label.
    premier->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (std::size_t k = 0; k < Entrees.size(); ++k) {
        if (Code != nullptr)
            libelle(Code, k + 1)->setText(Entrees[k].Code);
        libelle(Nom, k + 1)->setText(Entrees[k].Nom);
        libelle(Montant, k + 1)->setText(TexteMontantTop(Entrees[k].Montant));
    }
}

// The labels of the goods line, of the services line, and of each line's VAT part.
const char* const LigneBiens[] = {"LblCAMaxBiens", "LblCABiens", "LblRealiseBiens", "LblRealiseBien", "LblSoitBiens", "LblPourcBiens"};
// Positions count in these lists, not only names. In the six-label lists, index 1 is the ceiling,
// 3 the amount achieved and 5 the percentage; in the four-label VAT lists, 1 is the threshold and
// 3 the percentage. The even indexes are captions. LblRealisesServ is thus a caption and
// LblRealiseServ its value, as LblRealiseBiens and LblRealiseBien are for goods.
const char* const LigneServices[] = {"LblCAMaxServ", "LblCAServ", "LblRealisesServ", "LblRealiseServ", "LblSoitServ", "LblPourcServ"};
const char* const TVABiens[] = {"LblFranchiseTVABiens", "LblTVABiens", "LblRealiseTVABiens", "LblPourcTVABiens"};
const char* const TVAServices[] = {"LblFranchiseTVAServices", "LblTVAServices", "LblRealiseTVAServices", "LblPourcTVAServices"};

} // namespace

// Builds both pages once. The three charts must already exist, since they are placed in the
// layouts here, and the click actions come last because they look up labels made above.
void TFrmPrincipale::CreerPagesTableauBord()
{
    // The billing refresh reads its receipts through this global, so the module has to exist
    // before the first refresh; one already there is kept.
    if (MdTdbFact == nullptr)
        new TMdTdbFact(this);
    LblFacturation->setEnabled(true);
    LblComptabilite->setEnabled(true);
    new FiltreClic(LblFacturation, [this] { LblFacturationClick(); });
    // The leading :: picks the free function that takes an action to run, even where a member has
    // the same name. The billing switch is called directly, as it only changes what is shown.
    new FiltreClic(LblComptabilite, [this] { ::ExecuterCommande([this] { LblComptabiliteClick(); }); });

    QWidget* classique = PageDefilante(AdvClassique);
    auto* facturation = new QGridLayout(classique);
    facturation->addWidget(Bloc(classique, QStringLiteral("Chiffres clés"),
                               {{"LblCAMois", "Chiffre d'affaires H.T. du mois *"}, {"LblCAAnnee", "Chiffre d'affaires H.T. total *"}}),
        0, 0);
    facturation->addWidget(Bloc(classique, QStringLiteral("Facturation en attente (exercice)"),
                               {{"LblMntDevis", "Rarod"}, {"LblMntBdC", "Bon de commande"}, {"LblFactures", "Vuvovuda en attente de règlement"},
                                   {"LblFacturesEnAtt", "Vuvovuda en attente de validation"}, {"LblAvoirNRBT", "Avoirs non remboursés"}}),
        0, 1);
    facturation->addWidget(Bloc(classique, QStringLiteral("Chiffres clés (exercice)"),
                               {{"LblPanierMoyen", "Panier moyen"}, {"LblEncoursFacturation", "En cours de facturation"},
                                   {"LblDepenses", "Dépenses *"}, {"LblResultatNet", "Résultat net (prévisionnel) **"}, {"LblMarge", "Marge"}}),
        0, 2);
    facturation->addWidget(Bloc(classique, QStringLiteral("Cotisations du mois"),
                               {{"LblChrgSocM", "Sociales & fiscales"}, {"LblContFormM", "Contribution à la formation professionnelle"},
                                   {"LblFraisChambresM", "Taxes de frais de chambres"}, {"LblTotChargesM", "Total cotisations"}}),
        1, 0);
    facturation->addWidget(Bloc(classique, QStringLiteral("Cotisations de l'année"),
                               {{"LblChrgSocA", "Sociales & fiscales"}, {"LblContFormA", "Contribution à la formation professionnelle"},
                                   {"LblFraisChambresA", "Taxes de frais de chambres"}, {"LblTotChargesA", "Total cotisations"}}),
        1, 1);
    facturation->addWidget(BlocTop(classique, QStringLiteral("Top 5 Clients (exercice)"), {"LblCliCode", "LblClientN", "LblMntCA"}), 2, 0);
    facturation->addWidget(
        BlocTop(classique, QStringLiteral("Top 5 Articles/Prestations (exercice)"), {"LblArtCode", "LblVentesN", "LblVMntCA"}), 2, 1, 1, 2);
    facturation->addWidget(Libelle(classique, QStringLiteral("LblNoteTdB"),
                               QStringLiteral("* hors règlements des cotisations       ** Recettes - Dépenses - Cotisations")),
        3, 0, 1, 3);
    // Adding the chart to this layout moves it from AdvClassique, its parent until now, into the
    // scrolled content. Its row is the one that takes the spare height.
    facturation->addWidget(DBSuiviVentes, 4, 0, 1, 3);
    facturation->addWidget(CreerPanneauSeuils(classique), 5, 0, 1, 3);
    facturation->setRowStretch(4, 1);

    QWidget* synthese = PageDefilante(AdvSynthese);
    auto* comptabilite = new QGridLayout(synthese);
    comptabilite->addWidget(Bloc(synthese, QStringLiteral("Chiffres clés"),
                                {{"LblResultatMois", "Résultat du mois (Produits - Charges)"}, {"LblResultatEx", "Résultat sur l'exercice"}}),
        0, 0);
    QGroupBox* tresorerie = Bloc(synthese, QStringLiteral("Comptes de trésorerie"),
        {{"LblMnt512", "512000 - Banque"}, {"LblMnt514", "514000 - CCP"}, {"LblMnt530", "530000 - Caisse"}});
    tresorerie->setToolTip(QStringLiteral("Solde en fin d'année d'exercice"));
    comptabilite->addWidget(tresorerie, 0, 1);
    comptabilite->addWidget(Bloc(synthese, QStringLiteral("TVA"),
                                {{"LblTVACollectee", "TVA collectée"}, {"LblTVADeductible", "TVA déductible"}, {"LblBalanceTVA", "Balance de TVA"}}),
        0, 2);
    // Two columns only, with no code: the refresh passes a null code prefix to RemplirTop for this
    // block and the next.
    comptabilite->addWidget(BlocTop(synthese, QStringLiteral("Cotisations du mois"), {"LblTopChargesM", "LblMntChargesM"}), 1, 0);
    comptabilite->addWidget(BlocTop(synthese, QStringLiteral("Cotisations de l'année"), {"LblTopChargesA", "LblMntChargesA"}), 1, 1);
    comptabilite->addWidget(DBSuiviTreso, 2, 0, 1, 3);
    comptabilite->addWidget(DBChargesProduits, 3, 0, 1, 3);
    comptabilite->setRowStretch(2, 1);
    comptabilite->setRowStretch(3, 1);

    // The label must already exist under this name. The action is moved into the filter's own
    // lambda, so it lives as long as the label does.
    const auto clic = [this](const char* nom, std::function<void()> action) {
        new FiltreClic(findChild<QLabel*>(QLatin1StringView(nom)), [action = std::move(action)] { ::ExecuterCommande(action); });
    };
    // The dates are worked out at the click, not when the page is built, so a window left open
    // over the end of a month opens the new month. The fiscal year's globals are likewise read at
    // the click.
    clic("LblCAMois", [this] { OuvrirRecettes(DebutMois(Aujourdhui()), FinMois(Aujourdhui())); });
    clic("LblCAAnnee", [this] { OuvrirRecettes(DebutExerciceCourant, FinExerciceCourant); });
    clic("LblResultatMois", [this] { OuvrirCompteResultat(DebutMois(Aujourdhui()), FinMois(Aujourdhui())); });
    clic("LblResultatEx", [this] { OuvrirCompteResultat(DebutExerciceCourant, FinExerciceCourant); });
}

// Lays the panel out with each label in its own cell; which lines are seen is decided later by the
// refresh. The grid is kept in GrilleSeuils because PlacerServices moves labels within it
// afterwards.
QWidget* TFrmPrincipale::CreerPanneauSeuils(QWidget* Parent)
{
    auto* panneau = new QFrame(Parent);
    panneau->setObjectName(QStringLiteral("PnlDonneesEx"));
    GrilleSeuils = new QGridLayout(panneau);
    GrilleSeuils->setHorizontalSpacing(7);
    GrilleSeuils->addWidget(Libelle(panneau, QStringLiteral("LblDataExo"), QStringLiteral("Données de l'exercice :")), 0, 0, 1, 11);
    // Fills one row with ten labels: the six of the ceiling in columns 0 to 5, the four of the VAT
    // part in 6 to 9. The texts follow the same order, so the VAT ones start at index 6; an empty
    // text marks a value written later. Taking the arrays by reference fixes their sizes, so a
    // list with a label too few or too many does not compile.
    const auto ligne = [&](int rang, const char* const(&ca)[6], const char* const(&tva)[4], const QStringList& textes) {
        int colonne = 0;
        for (int k = 0; k < 6; ++k)
            GrilleSeuils->addWidget(Libelle(panneau, QString::fromLatin1(ca[k]), textes.value(k)), rang, colonne++);
        for (int k = 0; k < 4; ++k)
            GrilleSeuils->addWidget(Libelle(panneau, QString::fromLatin1(tva[k]), textes.value(6 + k)), rang, colonne++);
    };
    ligne(1, LigneBiens, TVABiens,
        {QStringLiteral("Chiffre d'affaires maximum (Biens) :"), {}, QStringLiteral("Réalisé : "), {}, QStringLiteral("Soit "), {},
            QStringLiteral("Franchise TVA"), {}, QStringLiteral("Soit "), {}});
    ligne(2, LigneServices, TVAServices,
        {QStringLiteral("Chiffre d'affaires maximum (Services) :"), {}, QStringLiteral("Réalisé : "), {}, QStringLiteral("Soit "), {},
            QStringLiteral("Franchise TVA"), {}, QStringLiteral("Soit "), {}});
    // The contributions part has rows of its own, so that the panel fits a small screen.
    GrilleSeuils->addWidget(
        Libelle(panneau, QStringLiteral("LblPeriodeCharges"), QStringLiteral("Périodicité de paiement des cotisations :")), 3, 0, 1, 3);
    GrilleSeuils->addWidget(Libelle(panneau, QStringLiteral("LblPeriode")), 3, 3, 1, 3);
    GrilleSeuils->addWidget(
        Libelle(panneau, QStringLiteral("LblEcheanceCharges"), QStringLiteral("Echéance de paiement des cotisations :")), 4, 0, 1, 3);
    GrilleSeuils->addWidget(Libelle(panneau, QStringLiteral("LblDateEcheance")), 4, 3, 1, 3);
    // Column 10 holds no label of its own and takes the spare width, which keeps the ten others
    // together on the left. The full-width texts span 11 columns for the same reason.
    GrilleSeuils->setColumnStretch(10, 1);
    GrilleSeuils->addWidget(Libelle(panneau, {}, QStringLiteral("Les montants affichés sont les montants HT (hors taxe)")), 5, 0, 1, 11);
    return panneau;
}

// Hides the twenty labels of both lines, so each refresh starts from nothing and shows only what
// the kind of activity calls for. Texts are left as they are, and the contributions rows are not
// touched.
void TFrmPrincipale::MasquerLignesSeuils()
{
    for (const auto* groupe : {&LigneBiens, &LigneServices})
        for (const char* nom : *groupe)
            findChild<QLabel*>(QLatin1StringView(nom))->setVisible(false);
    for (const auto* groupe : {&TVABiens, &TVAServices})
        for (const char* nom : *groupe)
            findChild<QLabel*>(QLatin1StringView(nom))->setVisible(false);
}

// The services labels take line 1 for a services-only company, line 2 otherwise.
namespace {

void PlacerServices(QGridLayout* Grille, QWidget* Fenetre, int Rang)
{
    int colonne = 0;
    for (const char* nom : LigneServices)
        Grille->addWidget(Fenetre->findChild<QLabel*>(QLatin1StringView(nom)), Rang, colonne++);
    for (const char* nom : TVAServices)
        Grille->addWidget(Fenetre->findChild<QLabel*>(QLatin1StringView(nom)), Rang, colonne++);
}

} // namespace

// Only makes the four labels visible: their cells in rows 3 and 4 are set by CreerPanneauSeuils,
// and their dates by EcheanceCotisationsPrincipale.
void TFrmPrincipale::PlacerCotisations()
{
    // The contributions part follows the last shown part of its line, seven pixels on (the grid's spacing).
    for (const char* nom : {"LblPeriodeCharges", "LblPeriode", "LblEcheanceCharges", "LblDateEcheance"})
        findChild<QLabel*>(QLatin1StringView(nom))->setVisible(true);
}

// Stands in for the computed ceilings when no fiscal year is current: the lines of the activity's
// kind are shown with "Non défini", "-" and "N/A" for values.
void TFrmPrincipale::AfficherSeuilsSansExercice()
{
    const TGenreActivite genre = GenreActivite(Entreprise->WActivite());
    MasquerLignesSeuils();
    PlacerServices(GrilleSeuils, this, genre == TGenreActivite::Services ? 1 : 2);
    // A mixed activity makes both tests true and gets both lines; a kind that is none of the three
    // gets neither.
    const bool biens = genre == TGenreActivite::Biens || genre == TGenreActivite::Mixte;
    const bool services = genre == TGenreActivite::Services || genre == TGenreActivite::Mixte;
    const auto remplir = [this](const char* const(&ca)[6], const char* const(&tva)[4]) {
        for (const char* nom : ca)
            findChild<QLabel*>(QLatin1StringView(nom))->setVisible(true);
        findChild<QLabel*>(QLatin1StringView(ca[1]))->setText(QStringLiteral("Non défini"));
        findChild<QLabel*>(QLatin1StringView(ca[3]))->setText(QStringLiteral("-"));
        findChild<QLabel*>(QLatin1StringView(ca[5]))->setText(QStringLiteral("N/A"));
        // The exemption thresholds only concern a company not yet liable for VAT, so a liable one
        // keeps this part hidden.
        if (!Entreprise->WAssujettiTVA()) {
            for (const char* nom : tva)
                findChild<QLabel*>(QLatin1StringView(nom))->setVisible(true);
            findChild<QLabel*>(QLatin1StringView(tva[1]))->setText(QStringLiteral("Non défini"));
            findChild<QLabel*>(QLatin1StringView(tva[3]))->setText(QStringLiteral("N/A"));
        }
    };
    if (biens)
        remplir(LigneBiens, TVABiens);
    if (services)
        remplir(LigneServices, TVAServices);
    PlacerCotisations();
}

// Refreshes the whole dashboard, ceilings first. Without a current year, or when the ceilings of a
// needed year are not entered, it returns early and the billing and accounting figures are not
// recomputed.
void TFrmPrincipale::MajSeuilsCA()
{
    Q_EMIT TableauBordRafraichi();
    // Kept until the method returns, so it also covers the two page refreshes called at the end,
    // which each create one of their own.
    const TMemoireTableauBord memoire;
    const TGenreActivite genre = GenreActivite(Entreprise->WActivite());
    if (IdExerciceCourant == 0) {
        AfficherSeuilsSansExercice();
        return;
    }
    const TSeuilsCA seuils = CalculerSeuilsCA(genre);
    // Zero means that no year is missing; any other value is the year named in the message. The
    // lines are then hidden so that no figures from an earlier refresh stay in view.
    if (seuils.AnneeManquante != 0) {
        MessageDlgErreur(QStringLiteral("Impossible de calculer les seuils de C.A. pour votre activité, ceux-ci n'ont pas été renseigné pour "
                                        "l'année ")
            + QString::number(seuils.AnneeManquante));
        MasquerLignesSeuils();
        PlacerCotisations();
        return;
    }
    MasquerLignesSeuils();
    PlacerServices(GrilleSeuils, this, genre == TGenreActivite::Services ? 1 : 2);
    // Decides which lines are visible and with what amounts and percentages; the code below only
    // writes and colours them.
    const TAffichageSeuils affichage = AffichageSeuils(seuils, genre);
    const bool franchise = !Entreprise->WAssujettiTVA();
    // Every kind writes both ceilings and thresholds; only a line of its kind shows its figures.
    findChild<QLabel*>(QStringLiteral("LblCABiens"))->setText(TexteMontantSeuil(seuils.PlafondBiens));
    findChild<QLabel*>(QStringLiteral("LblCAServ"))->setText(TexteMontantSeuil(seuils.PlafondServices));
    findChild<QLabel*>(QStringLiteral("LblTVABiens"))->setText(TexteMontantSeuil(seuils.SeuilTVABiens));
    findChild<QLabel*>(QStringLiteral("LblTVAServices"))->setText(TexteMontantSeuil(seuils.SeuilTVAServices));
    bool informer = false;
    // Writes one line if it is visible, using the fixed positions of the name lists. The amount
    // and its percentage take the same colour, both from the percentage of the ceiling.
    const auto ligne = [&](const TLigneSeuil& l, const char* const(&ca)[6], const char* const(&tva)[4], bool InfoTVA) {
        if (!l.Visible)
            return;
        for (const char* nom : ca)
            findChild<QLabel*>(QLatin1StringView(nom))->setVisible(true);
        QLabel* realise = findChild<QLabel*>(QLatin1StringView(ca[3]));
        QLabel* pourcentage = findChild<QLabel*>(QLatin1StringView(ca[5]));
        realise->setText(TexteMontantSeuil(l.Realise));
        pourcentage->setText(TextePourcentageSeuil(l.Pourcentage));
        Couleur(realise, AlerteCA(l.Pourcentage));
        Couleur(pourcentage, AlerteCA(l.Pourcentage));
        // A company liable for VAT has no exemption to watch, so the line ends here and cannot ask
        // for the VAT message either.
        if (!franchise)
            return;
        for (const char* nom : tva)
            findChild<QLabel*>(QLatin1StringView(nom))->setVisible(true);
        QLabel* pourcTVA = findChild<QLabel*>(QLatin1StringView(tva[3]));
        pourcTVA->setText(TextePourcentageSeuil(l.PourcentageTVA));
        Couleur(pourcTVA, AlerteTVA(l.PourcentageTVA));
        // Only a flag is raised here: with both lines in red the message still opens once, after
        // every label has been written.
        if (InfoTVA && AlerteTVA(l.PourcentageTVA) == TAlerte::Rouge)
            informer = true;
    };
    // The goods line may ask for the message only for a mixed activity, the services line whenever
    // it is visible. A goods-only company in red thus gets the colour alone.
    ligne(affichage.Biens, LigneBiens, TVABiens, genre == TGenreActivite::Mixte);
    ligne(affichage.Services, LigneServices, TVAServices, true);
    if (!affichage.Titre.isEmpty())
        findChild<QLabel*>(QStringLiteral("LblDataExo"))->setText(affichage.Titre);
    if (informer)
        InformationTVA();
    PlacerCotisations();
    MajTableauBordFacturation();
    MajTableauBordComptabilite();
}

// Does nothing once the flag is set. If AfficherMessageInfoTVA returns false, nothing is stored
// and the message can come back at a later refresh.
void TFrmPrincipale::InformationTVA()
{
    if (Entreprise->WInfoTVA() || !AfficherMessageInfoTVA(Entreprise))
        return;
    TSDataBase& base = MdBaseFactDev->VaDovuzADO;
    TTransactionGuard garde(base);
    base.ExecSQL(QStringLiteral("UPDATE ENTREPRISE SET INFO_TVA = 'T'"));
    garde.Commit();
    // Set in memory only after the commit: if the update throws, the flag stays false here as it
    // does in the database.
    Entreprise->SetInfoTVA(true);
}

void TFrmPrincipale::EcheanceCotisationsPrincipale()
{
    const TEcheanceCotisations e = EcheanceCotisations(Maintenant());
    findChild<QLabel*>(QStringLiteral("LblPeriode"))->setText(e.Periodicite);
    // In Qt's format capital MM is the month, where mm would be minutes. An invalid date gives an
    // empty text.
    findChild<QLabel*>(QStringLiteral("LblDateEcheance"))->setText(e.Echeance.toString(QStringLiteral("dd/MM/yyyy")));
}

// Fills the data set first, with computed or empty figures, then copies it into the labels. The
// order matters, because the contribution fields are recomputed three times for different periods
// and each result must be read before the next call.
void TFrmPrincipale::MajTableauBordFacturation()
{
    const TMemoireTableauBord memoire;
    if (TableauBordSansDonnees()) {
        InitTableauBordVide();
    } else {
        CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
        MdBaseFactDev->PurgeTmpTB();
    }
    const auto afficher = [this](const char* nom, const QString& texte) { findChild<QLabel*>(QLatin1StringView(nom))->setText(texte); };
    // Writes the three contributions now in the data set and their sum, so it must directly follow
    // the calculation for the period it shows.
    const auto cotisations = [&](const char* soc, const char* form, const char* chambre, const char* total) {
        afficher(soc, TexteTableauBord(Champ("MNT_CHARGES_SOC")));
        afficher(form, TexteTableauBord(Champ("CONT_FORM_PRO")));
        afficher(chambre, TexteTableauBord(Champ("FRAIS_CHAMBRE")));
        afficher(total, TexteTableauBord(Champ("MNT_CHARGES_SOC") + Champ("CONT_FORM_PRO") + Champ("FRAIS_CHAMBRE")));
    };
    const QDate jour = Aujourdhui();
    const QDate debutMois = DebutMois(jour), finMois = FinMois(jour);
    const auto recu = [](const QDate& Debut, const QDate& Fin) {
        return TMdTdbFact::Somme(MdTdbFact->QrCARecu, QStringLiteral("MONTANT"), Debut, Fin);
    };
    afficher("LblCAMois", TexteTableauBord(recu(debutMois, finMois)));
    CalculChargesSociales(QStringLiteral("M"), debutMois, finMois);
    cotisations("LblChrgSocM", "LblContFormM", "LblFraisChambresM", "LblTotChargesM");
    // The calendar year, from January to December, whatever the bounds of the fiscal year used for
    // the other figures.
    const QDate debutAnnee(jour.year(), 1, 1), finAnnee(jour.year(), 12, 31);
    afficher("LblCAAnnee", TexteTableauBord(recu(debutAnnee, finAnnee)));
    CalculChargesSociales(QStringLiteral("E"), debutAnnee, finAnnee);
    cotisations("LblChrgSocA", "LblContFormA", "LblFraisChambresA", "LblTotChargesA");
    // Brings the contributions back to the fiscal year after the month and calendar year passes,
    // so that the fields read below go with that period.
    CalculChargesSociales(QStringLiteral("E"), DebutExerciceCourant, FinExerciceCourant);

    afficher("LblMntDevis", TexteTableauBord(Champ("MNT_DEVIS")));
    afficher("LblMntBdC", TexteTableauBord(Champ("MNT_BDC")));
    afficher("LblFactures", TexteTableauBord(Champ("MNT_FACT_VAL")));
    afficher("LblFacturesEnAtt", TexteTableauBord(Champ("MNT_FACT_BROU")));
    afficher("LblAvoirNRBT", TexteTableauBord(Champ("MNT_AVOIR_NRBT")));
    // With no settled invoice the average shows "-" instead of dividing by zero. Otherwise it is
    // the settled total over their number: 1000 for 3 invoices gives 333.33.
    afficher("LblPanierMoyen",
        Champ("FACT_REGLEE") == 0 ? QStringLiteral("-") : TexteTableauBord(arrondi(Champ("MNT_TOT_FACT_R") / Champ("FACT_REGLEE"), 2)));
    afficher("LblEncoursFacturation", TexteTableauBord(Champ("MNT_ENCOURS_FACT")));
    afficher("LblDepenses", TexteTableauBord(Champ("MNT_ACHAT")));
    afficher("LblResultatNet", TexteTableauBord(Champ("RESULTAT_NET")));
    afficher("LblMarge", FormatFloat(QStringLiteral("### ##0.00 %;-### ##0.00 %;-"), Champ("MARGE")).trimmed());

    RemplirTop(this, TopClients(DebutExerciceCourant, FinExerciceCourant), "LblCliCode", "LblClientN", "LblMntCA");
    RemplirTop(this, TopVentes(DebutExerciceCourant, FinExerciceCourant), "LblArtCode", "LblVentesN", "LblVMntCA");
    MajGraphVentes();
}

// Refreshes the accounting page on its own, so it can run both at the end of the full refresh and
// when the page is opened.
void TFrmPrincipale::MajTableauBordComptabilite()
{
    const TMemoireTableauBord memoire;
    const auto afficher = [this](const char* nom, const QString& texte) { findChild<QLabel*>(QLatin1StringView(nom))->setText(texte); };
    const QDate jour = Aujourdhui();
    {
        // Lives for the two result calculations only and is destroyed at the end of the block,
        // before the other figures are read.
        TMdCptResultat resultat;
        afficher("LblResultatMois", TexteTableauBord(CalculResultatPeriode(true, DebutMois(jour), FinMois(jour))));
        afficher("LblResultatEx", TexteTableauBord(CalculResultatPeriode(true, DebutExerciceCourant, FinExerciceCourant)));
    }
    // No code column in these two blocks, hence the null prefix, which RemplirTop skips both when
    // emptying and when writing.
    RemplirTop(this, TopCharges(DebutMois(jour), FinMois(jour)), nullptr, "LblTopChargesM", "LblMntChargesM");
    RemplirTop(this, TopCharges(DebutExerciceCourant, FinExerciceCourant), nullptr, "LblTopChargesA", "LblMntChargesA");

    MajGraphTreso();
    // The account number is also the end of the label's name: "512" is written to LblMnt512. A new
    // account therefore needs a label named in the same way.
    for (const char* classe : {"512", "514", "530"})
        afficher(
            (QByteArrayLiteral("LblMnt") + classe).constData(), TexteTableauBord(SoldeTresorerie(QString::fromLatin1(classe), FinExerciceCourant)));

    const QDate assujetti = Entreprise->WDateAssujettiTVA().date();
    // The later of the two dates: for a year opening in January, liability from April starts the
    // count in April, while an older or invalid liability date leaves it in January.
    const QDate debut = assujetti.isValid() && assujetti > DebutExerciceCourant ? assujetti : DebutExerciceCourant;
    // SoldeTVATableauBord may itself be unset, so it is tested before the call. An unset function
    // and a call without a result both end in the "-" labels below.
    const std::optional<TSoldeTVA> solde = SoldeTVATableauBord ? SoldeTVATableauBord(debut, FinExerciceCourant) : std::nullopt;
    if (solde) {
        afficher("LblTVACollectee", TexteTableauBord(arrondi(solde->Collectee, 0)));
        afficher("LblTVADeductible", TexteTableauBord(arrondi(solde->Deductible, 0)));
        // The difference is rounded, not taken between rounded parts, so it can differ by one from
        // the two figures above: 100.4 less 50.6 gives 49.8, shown as 50, beside 100 and 51.
        afficher("LblBalanceTVA", TexteTableauBord(arrondi(solde->Collectee - solde->Deductible, 0)));
    } else {
        for (const char* nom : {"LblTVACollectee", "LblTVADeductible", "LblBalanceTVA"})
            afficher(nom, QStringLiteral("-"));
    }
    MajGraphChargesProduits();
}

// Only switches what is visible; the billing figures stay those of the last refresh.
void TFrmPrincipale::LblFacturationClick()
{
    AdvTdB->setCurrentWidget(AdvClassique);
    PnlFacturation->setVisible(true);
    PnlComptabilite->setVisible(false);
}

// Opens only for a company liable for VAT. The refusal comes before any change, so the page in
// view stays; otherwise the figures are recomputed at each opening.
void TFrmPrincipale::LblComptabiliteClick()
{
    if (!Entreprise->WAssujettiTVA()) {
        MessageDlgInfo(QStringLiteral("Cet onglet sera accessible lorsque vous serez redevable de la TVA"));
        return;
    }
    AdvTdB->setCurrentWidget(AdvSynthese);
    PnlComptabilite->setVisible(true);
    PnlFacturation->setVisible(false);
    MajTableauBordComptabilite();
}

void TFrmPrincipale::OuvrirRecettes(const QDate& Debut, const QDate& Fin)
{
    // The dialog is modal and lives on the stack, so it is gone when this returns; the window as
    // parent keeps it in front.
    TFrmRecette recettes(this, Debut, Fin);
    recettes.exec();
}

void TFrmPrincipale::OuvrirCompteResultat(const QDate& Debut, const QDate& Fin)
{
    // Declared before the dialog that is given it, so it outlives it: the temporary dialog is
    // destroyed at the end of its own statement, the module only when the method returns.
    TMdCptResultat module;
    TFrmCptResultat(module, Debut, Fin, this).exec();
}
