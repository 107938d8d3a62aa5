/*
 * Builds and runs the main window: icon bar, entity strip, dashboard and menus. Apart from the
 * internet links, a menu item or icon that does something carries a handler name, and the registry
 * commandes_ joins that name to its items, its icon, its checks and its action. The constructor
 * makes the widgets, then the menus, then the commands, because a command's state is pushed to
 * what is already registered. ExecuterCommande applies the VAT guard, the document kind and the
 * fiscal-year check before the action. The current year sits in shared variables that
 * AssurerExerciceCourant fills and the title shows.
 */
#include "FPrincipale.h"

#include "AppSettings.h"
#include "Brenvo_Gestion_TVA.h"
#include "CalculComptabilite.h"
#include "ChoixEntite.h"
#include "FAPropos.h"
#include "FAccre.h"
#include "FArticles.h"
#include "FBanque.h"
#include "FBordereau.h"
#include "FCatJur.h"
#include "FCliDistance.h"
#include "FNote.h"
#include "FTypeSuivi.h"
#include "FClients.h"
#include "FContactClient.h"
#include "FFactures.h"
#include "FFournisseur.h"
#include "FFactures_AA.h"
#include "FFactures_AC.h"
#include "FDeValider.h"
#include "FAlerteFactures.h"
#include "FListeAttVal.h"
#include "FLstVirement.h"
#include "FModePaiement.h"
#include "FDatesFactures.h"
#include "FSelDupliDoc.h"
#include "FSelFusion.h"
#include "FValider.h"
#include "FCodePostaux.h"
#include "FJournal.h"
#include "FLiensInternet.h"
#include "FListeBanque.h"
#include "FListeReglement.h"
#include "FListeReglementEff_2.h"
#include "FPlanComptable.h"
#include "FProspect.h"
#include "FConfigBDE.h"
#include "FContFormPro.h"
#include "FMessageRgltCharges.h"
#include "FSelCharges.h"
#include "FSelectionCA.h"
#include "FSelectionChrg.h"
#include "FControleRecette.h"
#include "FEcoPart.h"
#include "FAchat.h"
#include "FEcheancePai.h"
#include "FEC.h"
#include "LancementImportKorv.h"
#include "FRapportRecapTVA.h"
#include "FRapportRecapTVA_CA12.h"
#include "FExercices.h"
#include "FJournalVentes.h"
#include "FListeEcr.h"
#include "FSelBalance.h"
#include "FSelEtatsAnnuels.h"
#include "FSelCAArticle.h"
#include "FSelCAClient.h"
#include "FSelEdtResultat.h"
#include "FSelGrandLivre.h"
#include "FSelectionDate.h"
#include "FSelectionDateAC.h"
#include "FSelectionRes.h"
#include "FSelectionTreso.h"
#include "FFamille.h"
#include "FHistoriqueClient.h"
#include "FInitCA.h"
#include "FInitCAEnt.h"
#include "FNews.h"
#include "FParametrage.h"
#include "FRecette.h"
#include "FRelance.h"
#include "FRgltClients.h"
#include "FResto.h"
#include "FSelExercice.h"
#include "FSousFamille.h"
#include "FStyleMenu.h"
#include "FDeclaTVA_1.h"
#include "FDecla_TVA_2.h"
#include "CommandesStock.h"
#include "FRapportDetaille.h"
#include "FRapportDetailleCA12.h"
#include "FScanDoc.h"
#include "FTodoList.h"
#include "FRapportTVATaux.h"
#include "FSeuilsTVA.h"
#include "FTVA.h"
#include "FTaux.h"
#include "FTypeDepense.h"
#include "FTypeRecette.h"
#include "FUnite.h"
#include "FListMessage.h"
#include "Globales.h"
#include "Legende.h"
#include "ListeEcritures.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "RafraichissementPrincipal.h"
#include "SaisieEcriture.h"
#include "FAttenteTeleAttestation.h"
#include "MiseAJourProgramme.h"
#include "SauvegardePrincipale.h"
#include "ServicesPrincipale.h"
#include "TailleEcran.h"
#include "UClasses.h"
#include "UClassesDates.h"
#include "UClassesRegles.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The final slash makes this a group prefix: the name added behind it is a value inside that
// settings group.
const QString SectionInstallation = QStringLiteral("Installation/");

// The settings are opened at each call, so a value changed during the run is seen at the next one.
// Defaut serves when the value is absent; a value stored as an empty text comes back empty.
QString ValeurInstallation(const QString& Nom, const QString& Defaut)
{
    return OuvrirRegistre()->value(SectionInstallation + Nom, Defaut).toString();
}

const QString TexteNonAssujetti = QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevable de la TVA");
const QString TexteTresorerieAssujetti = QStringLiteral("Le livre de trésorerie n'est accessible que pour les non redevalbes de la TVA");
const QString TexteBientot = QStringLiteral("Bientôt disponible");

// These texts end up in AssurerExerciceCourant, which shows them when no fiscal year exists at
// all. In the command table a non-empty text is also the switch that turns the check on, so
// emptying one would remove the check along with the message.
const QString ExerciceFactures = QStringLiteral("Aucun exercice ouvert - <B>Saisie de factures ou devis impossible</B>");
const QString ExerciceAchats = QStringLiteral("Aucun exercice ouvert - <B>Saisie des achats impossible</B>");
const QString ExerciceRecettes = QStringLiteral("Aucun exercice ouvert - Saisie des achats impossible");
const QString ExerciceAttenteValidation
    = QStringLiteral("Aucun exercice ouvert - <B>Affichage de la liste des factures en attente de validation impossible</B>");
const QString ExerciceAttentePaiement = QStringLiteral("Aucun exercice ouvert - <B>Visualisation des règlements en attente impossible</B>");
const QString ExerciceTVA = QStringLiteral("Aucun exercice ouvert - <B>Accès à la déclaration de TVA impossible</B>");
const QString ExerciceVirements = QStringLiteral("Aucun exercice ouvert - <B>Saisie des virements impossible</B>");
const QString ExerciceEcritures = QStringLiteral("Aucun exercice ouvert - <B>Accès à la saisie des écritures impossible</B>");

// The menu text names what the next click will do, not the present state: while the dashboard is
// visible the item reads TexteMasquer.
const QString TexteMasquer = QStringLiteral("Masquer le tableau de bord");
const QString TexteAfficher = QStringLiteral("Afficher le tableau de bord");

constexpr int HautIcone = 7;
// A button starts at 7 and is 78 high, so it ends at 85; the caption at 92 leaves 7 pixels between
// them. The bar is 124 high, which leaves 32 pixels for the caption.
constexpr int HautLibelle = 92;
constexpr int TailleIcone = 78;
constexpr int LargeurPanneauDefaut = 950;

// The slashes of the shared format are replaced in a copy before formatting. A format "dd/MM/yyyy"
// with "-" as separator would give 31-12-2024. An invalid date gives an empty text.
QString DateCourte(const QDate& D)
{
    return D.toString(QString(FormatDateFR.ShortDateFormat).replace(QLatin1Char('/'), FormatDateFR.DateSeparator));
}

// The icons are drawn badges: their pictures are ours to choose.
QIcon Badge(const QString& Sigle, const QColor& Couleur, int Taille)
{
    // The inner sizes follow Taille by integer division: for 78, the corner radius is 15 and the
    // letters are 26 pixels high. The rectangle is drawn 2 pixels inside the picture so that its
    // smoothed edge is not cut off.
    QPixmap image(Taille, Taille);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(Couleur);
    peintre.drawRoundedRect(image.rect().adjusted(2, 2, -2, -2), Taille / 5, Taille / 5);
    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setPixelSize(Taille / 3);
    peintre.setFont(police);
    peintre.setPen(Qt::white);
    peintre.drawText(image.rect(), Qt::AlignCenter, Sigle);
    // The painter must let go of the pixmap before the pixmap is copied into the icon.
    peintre.end();
    return QIcon(image);
}

// The first desktop calculator found; empty when the system has none.
QString Calculatrice()
{
    // The order of the list is the order of preference. findExecutable searches the PATH and gives
    // the full path, or an empty text. CreerCommandes leaves the calculator command without an
    // action when nothing is found, and its menu item then stays greyed.
    for (const char* nom : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}) {
        const QString chemin = QStandardPaths::findExecutable(QString::fromLatin1(nom));
        if (!chemin.isEmpty())
            return chemin;
    }
    return {};
}

// The recapitulative report of the company's regime: the CA3 one for "F", the annual one for
// "R"; another regime has none.
void OuvrirRapportRecapitulatifTVA()
{
    // With ParamGeneraux not set, the regime is an empty text. That matches neither letter, so
    // nothing opens and no message appears.
    const QString regime = ParamGeneraux ? ParamGeneraux->WRegimeTVA() : QString();
    if (regime == QStringLiteral("F"))
        CreerFicheSelect(FrmRapportRecapTVA);
    else if (regime == QStringLiteral("R"))
        CreerFicheSelect(FrmRapportRecapTVA_CA12);
}

// The detailed VAT report of the company's regime, as the recapitulative one.
void OuvrirRapportDetailleTVA()
{
    // The regime is read at each call, so a change made in the settings window counts at the next
    // opening.
    const QString regime = ParamGeneraux ? ParamGeneraux->WRegimeTVA() : QString();
    if (regime == QStringLiteral("F"))
        CreerFicheSelect(FrmRapportDetaille);
    else if (regime == QStringLiteral("R"))
        CreerFicheSelect(FrmRapportDetailleCA12);
}

// Joins the manuals' folder and a file name through QUrl rather than by plain text, because the
// file names contain spaces and accents. A folder path "/manuels" first becomes "/manuels/", then
// "Cloture exercice.pdf" ends up as "/manuels/Cloture%20exercice.pdf".
void OuvrirManuel(const QString& Fichier)
{
    QUrl adresse(AdresseManuels());
    QString dossier = adresse.path();
    // Without this slash the file name would be glued to the last folder name. An address with no
    // path at all gets "/" here too.
    if (!dossier.endsWith(QLatin1Char('/')))
        dossier += QLatin1Char('/');
    // setPath takes the readable form of the name, and FullyEncoded on the next line does the
    // percent-encoding. A name encoded beforehand would be encoded twice.
    adresse.setPath(dossier + Fichier);
    OuvrirLienInternet(adresse.toString(QUrl::FullyEncoded));
}

// Opened only once the whole PDF arrived, and when the user wants to see it.
void MonAttestation()
{
    bool telechargee = false;
    // The && keeps the question from being asked when the download did not succeed; the file is
    // opened on a yes only.
    if (TelechargerAttestationIndividuelle(telechargee) && MessageDlgInfoAsk(QStringLiteral("Vouez-vous visualiser votre attestation ?")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(CheminAttestation()));
}

// Changes a button's colours as the pointer enters and leaves. One object serves one button,
// created by CouleursSurvol, and keeps the two colours for it. It declares no signal or slot, so
// it needs no Q_OBJECT.
class FiltreSurvol : public QObject {
public:
    FiltreSurvol(QObject* parent, TColor Repos, TColor Survol)
        : QObject(parent)
        , repos_(Repos)
        , survol_(Survol)
    {
    }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override
    {
        switch (event->type()) {
        // Show counts as a return to rest: a button hidden while the pointer was on it must not
        // come back in its hover colour.
        case QEvent::Show:
        case QEvent::Leave:
            CouleurBoutonSurvol(objet, repos_);
            break;
        case QEvent::Enter:
            CouleurBoutonSurvol(objet, survol_);
            break;
        default:
            break;
        }
        // false lets the button handle the event as usual; true would swallow it.
        return false;
    }

private:
    TColor repos_;
    TColor survol_;
};

} // namespace

// Also used by the about box, for its window title and its version label, so a change here shows
// in both windows.
QString TitreApplication()
{
    return QStringLiteral("Ombrix ZOZUV-ORIDURUD-TVA ") + VersionProgramme;
}

QString AdresseManuels()
{
    return ValeurInstallation(QStringLiteral("Manuels"), QStringLiteral("https://www.ombrix.fr/manuels/"));
}

// Any number other than 1 gives the second address. The settings value comes first, the built-in
// address serves as the default.
QString AdresseReseauSocial(int Numero)
{
    return Numero == 1 ? ValeurInstallation(QStringLiteral("ReseauSocial1"), QStringLiteral("https://www.facebook.com/ombrix"))
                       : ValeurInstallation(QStringLiteral("ReseauSocial2"), QStringLiteral("https://www.linkedin.com/company/ombrix"));
}

// The gate for addresses, whether built in, read from the settings or stored with the user's
// links. It returns false after a message when the address is refused, and true once the address
// has been handed to the system, which does not prove that a page opened.
bool OuvrirLienInternet(const QString& Adresse)
{
    // fromUserInput completes what a user may type: a bare host name gets http and passes the test
    // below. An absolute file path becomes a file address and is refused.
    const QUrl url = QUrl::fromUserInput(Adresse.trimmed());
    const QString schema = url.scheme().toLower();
    // A web address needs a host. A mail address has none, its recipient is in the path, hence the
    // separate test on the next line. "mailto:" with nothing behind it is refused.
    const bool internet = (schema == QLatin1String("http") || schema == QLatin1String("https")) && !url.host().isEmpty();
    const bool courriel = schema == QLatin1String("mailto") && !url.path().isEmpty();
    if (!url.isValid() || (!internet && !courriel)) {
        // The message is HTML, so the refused address is escaped before it is added; its
        // characters then show as text.
        MessageDlgErreur(QStringLiteral("Ce lien ne peut pas être ouvert, seules les adresses internet (http, https) et de courriel (mailto) sont "
                                        "acceptées<br>")
            + Adresse.toHtmlEscaped());
        return false;
    }
    // The user's browser or mail program says itself when it cannot show the address.
    QDesktopServices::openUrl(url);
    return true;
}

// The filter is a child of the button and is deleted with it, so the caller keeps nothing. Call
// this once for a button: a second call would add a second filter beside the first, and both would
// set colours at each event.
void CouleursSurvol(QWidget* Bouton, TColor Repos, TColor Survol)
{
    Bouton->installEventFilter(new FiltreSurvol(Bouton, Repos, Survol));
    // The filter reacts to events only, so the resting colour is applied here a first time.
    CouleurBoutonSurvol(Bouton, Repos);
}

// The order of the steps matters. The panels must exist before they enter the column, the menus
// must have registered their items before CreerCommandes sets their state, and FormCreate comes
// last because it fills the entity list and the title.
TFrmPrincipale::TFrmPrincipale(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrincipale"));
    // Set before the rest, so that code reached from the steps below already finds the main
    // window.
    FrmPrincipale = this;
    // Lets other parts of the program ask for the opening step again without knowing this class.
    // The lambda holds this, which is why the destructor empties the variable.
    OuvertureExercicePrincipale = [this] { OuvertureExercice(); };
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(13);
    setFont(police);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);
    setAutoFillBackground(true);
    TaillerFenetre(*this, {1200, 1070});
    setWindowState(Qt::WindowMaximized);

    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("Centre"));
    auto* colonne = new QVBoxLayout(centre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    // These three calls create PnlIcone, AdvPanel8 and AdvTdB, which the lines below add to the
    // column.
    CreerBarreIcones(centre);
    CreerBandeau(centre);
    CreerTableauBord(centre);
    colonne->addWidget(BandeDefilante(PnlIcone, centre));
    colonne->addWidget(AdvPanel8);
    // The dashboard alone has a stretch factor, so it takes the height that the icon bar and the
    // strip leave.
    colonne->addWidget(AdvTdB, 1);
    setCentralWidget(centre);

    CreerMenus();
    CreerCommandes();

    // Every top menu, also those without an access key, is one key away.
    auto* barreMenus = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(barreMenus, &QShortcut::activated, this, [this] {
        // constFirst() may not be called on an empty list, hence the test.
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });

    FormCreate();
}

TFrmPrincipale::~TFrmPrincipale()
{
    // Only the window that is registered clears the two globals; if another one took its place
    // meanwhile, that one stays registered.
    if (FrmPrincipale == this) {
        FrmPrincipale = nullptr;
        OuvertureExercicePrincipale = nullptr;
    }
}

// Makes the buttons and the caption of one icon. With Paire, two buttons share the same place and
// the same outer size of 78: a highlighted one with a 72-pixel picture, shown while the command
// runs, and a normal one with a 56-pixel picture. Without it there is no highlighted button, and
// the other methods test Actif against nullptr for that case.
TFrmPrincipale::TIcone TFrmPrincipale::CreerIcone(
    QWidget* Parent, const QString& Nom, const QString& Libelle, const QString& Sigle, int Gauche, bool Paire)
{
    static const QColor Couleur(24, 90, 156);
    static const QColor CouleurActive(232, 76, 20);
    TIcone icone;
    // Kept so that PositionnerIconesDefaut can bring the icon back here after other layouts.
    icone.GaucheDefaut = Gauche;
    // The badge is drawn once at the full 78 pixels and scaled down by the icon size, so both
    // buttons use the same drawing in different colours.
    const auto bouton = [&](const QString& nom, const QColor& couleur, int taille) {
        auto* b = new QToolButton(Parent);
        b->setObjectName(nom);
        b->setFixedSize(TailleIcone, TailleIcone);
        b->setIcon(Badge(Sigle, couleur, TailleIcone));
        b->setIconSize(QSize(taille, taille));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        // A caption may hold a line break for the narrow column under the icon; the tooltip gets a
        // space instead, as in "Livre des Dépenses".
        b->setToolTip(QString(Libelle).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    if (Paire) {
        icone.Actif = bouton(QStringLiteral("Img%1Actif").arg(Nom), CouleurActive, 72);
        icone.Inactif = bouton(QStringLiteral("Img%1Inactif").arg(Nom), Couleur, 56);
    } else {
        icone.Inactif = bouton(QStringLiteral("Img%1").arg(Nom), Couleur, 56);
    }
    icone.Libelle = new QLabel(Libelle, Parent);
    icone.Libelle->setFixedWidth(TailleIcone);
    icone.Libelle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    icone.Libelle->setWordWrap(true);
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(12);
    icone.Libelle->setFont(police);
    PlacerIcone(icone, Gauche);
    return icone;
}

// Moves the two buttons to the same point, so exchanging one for the other does not shift the
// picture. An icon without a highlighted button is handled by the null test. Neither the
// visibility nor GaucheDefaut changes.
void TFrmPrincipale::PlacerIcone(const TIcone& Icone, int Gauche)
{
    for (QToolButton* b : {Icone.Actif, Icone.Inactif})
        if (b != nullptr)
            b->move(Gauche, HautIcone);
    Icone.Libelle->move(Gauche, HautLibelle);
}

// Builds the bar in two blocks: a zone of its own for the settings icon on the left, and AdvPanel1
// for the numbered icons on the right. Inside the blocks the icons have fixed coordinates and no
// layout, because AppliquerAffichageIcones moves them itself.
void TFrmPrincipale::CreerBarreIcones(QWidget* Parent)
{
    PnlIcone = new QFrame(Parent);
    PnlIcone->setObjectName(QStringLiteral("PnlIcone"));
    PnlIcone->setFixedHeight(124);
    PnlIcone->setAutoFillBackground(true);
    QPalette couleur = PnlIcone->palette();
    couleur.setColor(QPalette::Window, QColor(245, 245, 245));
    PnlIcone->setPalette(couleur);

    auto* zoneParam = new QWidget(PnlIcone);
    zoneParam->setFixedWidth(90);
    IconeParam = CreerIcone(zoneParam, QStringLiteral("Param"), QStringLiteral("Paramétrage"), QStringLiteral("P"), 6, true);
    IconeParam.Libelle->setObjectName(QStringLiteral("Label27"));

    AdvPanel1 = new QFrame(PnlIcone);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setFixedWidth(LargeurPanneauDefaut);
    struct DefIcone {
        NumIcone Num;
        const char* Nom;
        const char* Libelle;
        const char* Sigle;
        const char* NomLibelle;
    };
    // One row for each numbered icon. The captions contain accents and are read as UTF-8 below,
    // the other texts are plain ASCII. Num is both the index in Icones and the source of the
    // default position.
    static const DefIcone defs[] = {
        {IcoArt, "Art", "Articles / Prestations", "A", "LblIcoArt"},
        {IcoStock, "Stock", "Stock", "St", "LblIcoStock"},
        {IcoClient, "Client", "Clients", "C", "LblIcoCli"},
        {IcoCC, "CC", "Contacts Clients", "CC", "LblIcoCC"},
        {IcoFour, "Four", "Fournisseurs", "F", "LblIcoFou"},
        {IcoDevis, "Devis", "Rarod", "R", "LblIcoDevis"},
        {IcoBdc, "Bdc", "Bon de Commande", "BC", "LblIcoBdC"},
        {IcoFact, "Fact", "Vuvovuda", "V", "LblIcoFact"},
        {IcoDepense, "Depense", "Livre des\nDépenses", "D", "LblIcoLDP"},
        {IcoTache, "Tache", "Tâches", "T", "LblIcoTaches"},
        {IcoDeclar, "Declar", "Déclaration de cotisations", "DC", "LblIcoDecla"},
        {IcoAide, "Aide", "Manuel / Support", "?", "LblIcoAide"},
    };
    for (const DefIcone& d : defs) {
        // The icon is built straight into its slot of the member array. CreerCommandes later
        // stores the address of that slot, so the elements must stay where they are.
        TIcone& icone = Icones[d.Num];
        icone = CreerIcone(
            AdvPanel1, QString::fromLatin1(d.Nom), QString::fromUtf8(d.Libelle), QString::fromLatin1(d.Sigle), 5 + 80 * d.Num, d.Num != IcoAide);
        // The caption's object name follows no pattern derived from Nom, which is why the table
        // has a column for it.
        icone.Libelle->setObjectName(QString::fromLatin1(d.NomLibelle));
    }

    auto* ligne = new QHBoxLayout(PnlIcone);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    ligne->addWidget(zoneParam);
    // The stretch pushes AdvPanel1 to the right edge, and it stays there when its width shrinks
    // because icons are hidden.
    ligne->addStretch();
    ligne->addWidget(AdvPanel1);
}

void TFrmPrincipale::CreerBandeau(QWidget* Parent)
{
    AdvPanel8 = new QFrame(Parent);
    AdvPanel8->setObjectName(QStringLiteral("AdvPanel8"));
    // Makes one heading with a coloured line under it, puts both widgets into the members passed
    // by reference, and returns the layout that holds them. FormShow shows or hides the two lines.
    const auto onglet = [this](const char* nomLibelle, const QString& texte, const char* nomTrait, QLabel*& libelle, QFrame*& trait) {
        auto* colonne = new QVBoxLayout;
        colonne->setSpacing(2);
        libelle = new QLabel(texte, AdvPanel8);
        libelle->setObjectName(QString::fromLatin1(nomLibelle));
        trait = new QFrame(AdvPanel8);
        trait->setObjectName(QString::fromLatin1(nomTrait));
        trait->setFixedHeight(5);
        trait->setStyleSheet(QStringLiteral("background-color: rgb(24, 90, 156);"));
        colonne->addWidget(libelle);
        colonne->addWidget(trait);
        return colonne;
    };
    auto* ligne = new QHBoxLayout(AdvPanel8);
    ligne->setContentsMargins(10, 4, 10, 4);
    ligne->addLayout(onglet("LblFacturation", QStringLiteral("Facturation"), "PnlFacturation", LblFacturation, PnlFacturation));
    ligne->addSpacing(20);
    ligne->addLayout(onglet("LblComptabilite", QStringLiteral("Comptabilité"), "PnlComptabilite", LblComptabilite, PnlComptabilite));
    ligne->addStretch();
    LblEntite = new QLabel(QStringLiteral("Entité"), AdvPanel8);
    LblEntite->setObjectName(QStringLiteral("LblEntite"));
    EdEntite = new QComboBox(AdvPanel8);
    EdEntite->setObjectName(QStringLiteral("EdEntite"));
    EdEntite->setFixedWidth(160);
    EdEntite->setMaxVisibleItems(6);
    // Connected before the list is first filled, so EntitePrincipale also receives the entry that
    // filling selects. Changes made by the code count like those made by the user: clearing a list
    // that had a selection sets it to an empty text.
    connect(EdEntite, &QComboBox::currentTextChanged, this, [](const QString& Texte) { EntitePrincipale = Texte; });
    LblEntite->setBuddy(EdEntite);
    ligne->addWidget(LblEntite);
    ligne->addWidget(EdEntite);
}

// Creates the three pages of the dashboard and puts them in the stack. The first one added is the
// current page until FormShow chooses. Pages are picked by widget elsewhere in this code, not by
// number, so their order matters for that first state only.
void TFrmPrincipale::CreerTableauBord(QWidget* Parent)
{
    AdvTdB = new QStackedWidget(Parent);
    AdvTdB->setObjectName(QStringLiteral("AdvTdB"));
    AdvClassique = new QWidget(AdvTdB);
    AdvClassique->setObjectName(QStringLiteral("AdvClassique"));
    AdvSynthese = new QWidget(AdvTdB);
    AdvSynthese->setObjectName(QStringLiteral("AdvSynthese"));
    AdvMasquerTdB = new QWidget(AdvTdB);
    AdvMasquerTdB->setObjectName(QStringLiteral("AdvMasquerTdB"));
    AdvPictureFD = new QLabel(AdvMasquerTdB);
    AdvPictureFD->setObjectName(QStringLiteral("AdvPictureFD"));
    AdvPictureFD->setAlignment(Qt::AlignCenter);
    auto* page = new QVBoxLayout(AdvMasquerTdB);
    page->addWidget(AdvPictureFD);
    for (QWidget* w : {AdvClassique, AdvSynthese, AdvMasquerTdB})
        AdvTdB->addWidget(w);
    // The pages must exist before these two calls, which come after the stack is filled for that
    // reason.
    InitGraphiques();
    CreerPagesTableauBord();
}

// Creates a menu and hangs it on its parent, a menu bar or another menu according to the parent's
// real type; with any other parent it would stay unattached. The name goes to the menu and to its
// action, so that either can be found by it.
QMenu* TFrmPrincipale::Menu(QWidget* Parent, const char* Nom, const QString& Titre)
{
    auto* menu = new QMenu(Parent);
    DefinirLegende(menu, Titre);
    menu->setObjectName(QString::fromLatin1(Nom));
    menu->menuAction()->setObjectName(QString::fromLatin1(Nom));
    if (auto* barre = qobject_cast<QMenuBar*>(Parent))
        barre->addMenu(menu);
    else if (auto* parent = qobject_cast<QMenu*>(Parent))
        parent->addMenu(menu);
    return menu;
}

// Adds an item and, when a handler name is given, records the item under that name and runs the
// command by name. The action is looked up at the click, so it can be defined after the menu. An
// item without a name does nothing by itself and is not touched by MajEtatCommande.
QAction* TFrmPrincipale::Item(QMenu* Menu, const char* Nom, const QString& Titre, const QString& Gestionnaire)
{
    QAction* action = Menu->addAction(QString());
    DefinirLegende(action, Titre);
    action->setObjectName(QString::fromLatin1(Nom));
    if (!Gestionnaire.isEmpty()) {
        // Several items and an icon may share one name. "Listedestaches1" uses the name of the
        // tasks icon, so the two run the same command and are enabled together.
        Commande(Gestionnaire).Items.push_back(action);
        connect(action, &QAction::triggered, this, [this, Gestionnaire] { ExecuterCommande(Gestionnaire); });
    }
    return action;
}

// A name is given when the separator must be found or hidden later, as N18 is with the item above
// it; otherwise Nom is null and the separator stays anonymous.
QAction* TFrmPrincipale::Separateur(QMenu* Menu, const char* Nom)
{
    QAction* trait = Menu->addSeparator();
    if (Nom != nullptr)
        trait->setObjectName(QString::fromLatin1(Nom));
    return trait;
}

// Returns the entry and creates an empty one at first use, so menus, icons and definitions can
// mention a name in any order. A name spelt differently in two places makes two separate entries:
// the action then sits in one and the menu item in the other, with no message. Keep the spelling
// identical.
TFrmPrincipale::TCommande& TFrmPrincipale::Commande(const QString& Gestionnaire)
{
    return commandes_[Gestionnaire];
}

// Builds the menu tree from top to bottom. The calls do two things at once: they create the item
// and register it under its handler name. Nothing is greyed here; that is the work of
// CreerCommandes, which must follow. Items kept in members are those whose text, visibility or
// state changes later.
void TFrmPrincipale::CreerMenus()
{
    QMenuBar* AdvMainMenu1 = menuBar();
    AdvMainMenu1->setObjectName(QStringLiteral("AdvMainMenu1"));
    // Hides an item without removing it: it stays registered, its command can still be defined,
    // and showing it again takes a single call.
    const auto cacher = [](QAction* a) { a->setVisible(false); };

    QMenu* Fichier2 = Menu(AdvMainMenu1, "Fichier2", QStringLiteral("&Dossier"));
    Item(Fichier2, "Boitemail1", QStringLiteral("Boite mail"), QStringLiteral("Boitemail1Click"));
    Item(Fichier2, "Exercice1", QStringLiteral("Exercices fiscaux"), QStringLiteral("Exercice1Click"));
    Item(Fichier2, "Changementdexercice1", QStringLiteral("Changement d'exercice fiscal"), QStringLiteral("Changementdexercice1Click"));
    Separateur(Fichier2);
    QMenu* sauvegarde = Menu(Fichier2, "SauvegardeRestauration1", QStringLiteral("Sauvegarde / Restauration"));
    Item(sauvegarde, "Sauvegarde1", QStringLiteral("Sauvegarde"), QStringLiteral("Sauvegarde1Click"));
    Item(sauvegarde, "Restauration1", QStringLiteral("Restauration"), QStringLiteral("Restauration1Click"));
    Item(Fichier2, "ImportvosdonnesdelaversionBrenvoDevisFactures1", QStringLiteral("Import vos données de la version Brenvo Zozuv-Oridurud"),
        QStringLiteral("ImportvosdonnesdelaversionBrenvoDevisFactures1Click"));
    Separateur(Fichier2);
    Siteinternet = Menu(Fichier2, "Siteinternet", QStringLiteral("Liens internet"));
    // A fixed set of empty, hidden items, filled later by SiteinternetClick. The names are "Menu",
    // the rank and "1": the first is Menu11, the third Menu31.
    for (int k = 0; k < int(MenusLiens.size()); ++k) {
        const QByteArray nom = "Menu" + QByteArray::number(k + 1) + "1";
        QAction* lien = Item(Siteinternet, nom.constData(), QStringLiteral("Menu %1").arg(k + 1));
        lien->setVisible(false);
        // These items have no handler name, because the handler must know which item was clicked.
        // The leading :: picks the free function; without it the method of the same name, which
        // takes a text, would be found.
        connect(lien, &QAction::triggered, this, [this, lien] { ::ExecuterCommande([this, lien] { LienInternetClick(lien); }); });
        MenusLiens[k] = lien;
    }
    // The links are read again each time the menu opens, so a link the user has just added or
    // changed appears at once.
    connect(Siteinternet, &QMenu::aboutToShow, this, [this] { ::ExecuterCommande([this] { SiteinternetClick(); }); });
    Item(Fichier2, "Styledumenu1", QStringLiteral("Style du menu"), QStringLiteral("Styledumenu1Click"));
    Item(Fichier2, "Configurationbasededonnes1", QStringLiteral("Configuration base de données"), QStringLiteral("Configurationbasededonnes1Click"));
    Item(Fichier2, "Calculatrice1", QStringLiteral("Calculatrice"), QStringLiteral("Calculatrice1Click"));
    Separateur(Fichier2);
    // Runs the command of the tasks icon, so the icon is highlighted as well when the choice is
    // made from this menu.
    Item(Fichier2, "Listedestaches1", QStringLiteral("Liste des tâches"), QStringLiteral("ImgTacheInactifClick"));
    Separateur(Fichier2);
    Item(Fichier2, "Quitter2", QStringLiteral("Quitter"), QStringLiteral("Quitter2Click"));
    cacher(Item(Fichier2, "ReadSettingsBDE1", QStringLiteral("Read Settings BDE"), QStringLiteral("ReadSettingsBDE1Click")));
    cacher(Item(Fichier2, "Purgerlesdonnesdevisfacturesetc1", QStringLiteral("Purger les données (devis - factures - etc...)"),
        QStringLiteral("Purgerlesdonnesdevisfacturesetc1Click")));
    cacher(Item(Fichier2, "Envoimail1", QStringLiteral("Envoi mail")));

    QMenu* Paramtrage2 = Menu(AdvMainMenu1, "Paramtrage2", QStringLiteral("&Paramétrage général"));
    QMenu* entreprise = Menu(Paramtrage2, "Entreprise1", QStringLiteral("&Entreprise"));
    Item(entreprise, "Socit1", QStringLiteral("Coordonnées"), QStringLiteral("Socit1Click"));
    Item(entreprise, "Immatriculation1", QStringLiteral("&SIRET / SIREN / NAF"), QStringLiteral("Immatriculation1Click"));
    Item(entreprise, "Activits1", QStringLiteral("&Activités"), QStringLiteral("Activits1Click"));
    Item(entreprise, "GestiondelaTVA1", QStringLiteral("Gestion de la TVA"), QStringLiteral("GestiondelaTVA1Click"));
    Item(entreprise, "AssuranceRCPRO1", QStringLiteral("Assurance RC PRO"), QStringLiteral("AssuranceRCPRO1Click"));
    Item(entreprise, "Chargessocialesfiscales1", QStringLiteral("&Logo"), QStringLiteral("Chargessocialesfiscales1Click"));
    Item(entreprise, "Numrotationdocuments1", QStringLiteral("&Numérotation documents"), QStringLiteral("Numrotationdocuments1Click"));
    QMenu* mentions = Menu(entreprise, "Mentionslgales1", QStringLiteral("&Mentions légales"));
    Item(mentions, "Devis1", QStringLiteral("&Rarod"), QStringLiteral("Devis1Click"));
    Item(mentions, "Bonsdecommande1", QStringLiteral("&Bons de commande"), QStringLiteral("Bonsdecommande1Click"));
    Item(mentions, "Factures3", QStringLiteral("&Vuvovuda"), QStringLiteral("Factures3Click"));
    Item(entreprise, "CAPE1", QStringLiteral("CAPE"), QStringLiteral("CAPE1Click"));
    Item(entreprise, "Serviceslapersonne2", QStringLiteral("&Services à la personne"), QStringLiteral("Serviceslapersonne2Click"));
    Item(entreprise, "Motdepasse1", QStringLiteral("&Mot de passe"), QStringLiteral("Motdepasse1Click"));
    Item(entreprise, "SauvegardeRestauration2", QStringLiteral("&Sauvegarde / Restauration"), QStringLiteral("SauvegardeRestauration2Click"));
    QMenu* edition = Menu(entreprise, "Edition2", QStringLiteral("&Edition"));
    Item(edition, "Gnral1", QStringLiteral("Général"), QStringLiteral("Gnral1Click"));
    Item(edition, "Miseenpage1", QStringLiteral("Mise en page"), QStringLiteral("Miseenpage1Click"));
    Item(edition, "Impression1", QStringLiteral("Impression"), QStringLiteral("Impression1Click"));
    Item(edition, "PDF1", QStringLiteral("PDF"), QStringLiteral("PDF1Click"));
    Item(edition, "Multilingue1", QStringLiteral("Multi-lingue"), QStringLiteral("Multilingue1Click"));
    QMenu* autres = Menu(entreprise, "AutresOptions1", QStringLiteral("Autres Options"));
    Item(autres, "Gnrales1", QStringLiteral("Générales"), QStringLiteral("Gnrales1Click"));
    Item(autres, "ArticlesDevisBdcFactures1", QStringLiteral("Articles - Rarod - Bdc - Vuvovuda"), QStringLiteral("ArticlesDevisBdcFactures1Click"));
    QMenu* taux = Menu(Paramtrage2, "auxdecotisationsetdimposition1", QStringLiteral("Taux de cotisations et d'imposition"));
    Item(taux, "auxdecotisationssociale1", QStringLiteral("Taux de cotisations sociales et d'imposition"),
        QStringLiteral("auxdecotisationssociale1Click"));
    Item(taux, "Gestiontaxecontributionformationprofessionnelle1", QStringLiteral("Taxe contribution formation professionnelle"),
        QStringLiteral("Gestiontaxecontributionformationprofessionnelle1Click"));
    // Kept in a member because its state is worked out again whenever this submenu opens, from the
    // command's action and the company's data. MajEtatCommande alone could not follow a change of
    // those data.
    ACCRE1 = Item(taux, "ACCRE1", QStringLiteral("ACRE"), QStringLiteral("ACCRE1Click"));
    Item(taux, "SeuilsdefranchiseenbasedeTVA1", QStringLiteral("Seuils de franchise en base de TVA"),
        QStringLiteral("SeuilsdefranchiseenbasedeTVA1Click"));
    // ACRE is for a company with ACCRE, outside the overseas departments.
    connect(taux, &QMenu::aboutToShow, this,
        [this] { ACCRE1->setEnabled(bool(Commande(QStringLiteral("ACCRE1Click")).Action) && Entreprise->WAccre() && !Entreprise->WEntDom()); });
    Item(Paramtrage2, "VA1", QStringLiteral("TVA"), QStringLiteral("VA1Click"));
    QMenu* familles = Menu(Paramtrage2, "FamilleSousFamilledesarticles1", QStringLiteral("Famille / Sous-Famille des articles"));
    Item(familles, "Famille1", QStringLiteral("Famille"), QStringLiteral("Famille1Click"));
    Item(familles, "SousFamille1", QStringLiteral("Sous-Famille"), QStringLiteral("SousFamille1Click"));
    Separateur(Paramtrage2);
    Item(Paramtrage2, "Banque2", QStringLiteral("Postes de trésorerie (Mes comptes bancaires)"), QStringLiteral("Banque2Click"));
    Item(Paramtrage2, "Listedesbanques1", QStringLiteral("Banques"), QStringLiteral("Listedesbanques1Click"));
    Item(Paramtrage2, "CatgorieJuridique1", QStringLiteral("Catégorie Juridique"), QStringLiteral("CatgorieJuridique1Click"));
    Item(Paramtrage2, "CodePostaux2", QStringLiteral("Codes Postaux"), QStringLiteral("CodePostaux2Click"));
    Separateur(Paramtrage2);
    Item(Paramtrage2, "Units1", QStringLiteral("&Unités"), QStringLiteral("Units1Click"));
    Item(Paramtrage2, "Ecoparticipation1", QStringLiteral("Eco-participation"), QStringLiteral("Ecoparticipation1Click"));
    Item(Paramtrage2, "SuiviAssistanceClient1", QStringLiteral("Suivi / Assistance Client"), QStringLiteral("SuiviAssistanceClient1Click"));
    Separateur(Paramtrage2);
    Item(Paramtrage2, "Liensinternet1", QStringLiteral("Liens internet"), QStringLiteral("Liensinternet1Click"));
    QMenu* initCA = Menu(Paramtrage2, "InitialisationChiffredAffaires1", QStringLiteral("Initialisation Chiffre d'Affaires"));
    // A submenu is hidden through its action, the entry that stands for it in the parent menu. The
    // items inside stay registered.
    initCA->menuAction()->setVisible(false);
    Item(initCA, "Recettes2", QStringLiteral("Recettes"), QStringLiteral("Recettes2Click"));
    Item(initCA, "Dpenses2", QStringLiteral("Dépenses"), QStringLiteral("Dpenses2Click"));
    QMenu* modeles = Menu(Paramtrage2, "Modlesditions1", QStringLiteral("Modèles éditions"));
    modeles->menuAction()->setVisible(false);
    Item(modeles, "Devis3", QStringLiteral("Rarod"));
    Item(modeles, "Factures2", QStringLiteral("Vuvovuda"));
    Item(modeles, "Avoirs1", QStringLiteral("Avoirs"));
    Item(modeles, "Acomptes2", QStringLiteral("Acomptes"));
    Item(modeles, "Avoirsdacomptes1", QStringLiteral("Avoirs d'acomptes"));
    cacher(Item(Paramtrage2, "Application1", QStringLiteral("Application")));
    cacher(Item(Paramtrage2, "Edition1", QStringLiteral("Edition")));
    cacher(Item(Paramtrage2, "Testenvoidemail1", QStringLiteral("Test envoi de mail")));
    cacher(Item(Paramtrage2, "Serviceslapersonne1", QStringLiteral("Services à la personne")));

    QMenu* Paiement1 = Menu(AdvMainMenu1, "Paiement1", QStringLiteral("Paramétrage Paiement"));
    Item(Paiement1, "Modedepaiement1", QStringLiteral("Mode de paiement"), QStringLiteral("Modedepaiement1Click"));
    Separateur(Paiement1);
    Item(Paiement1, "Dpenses1", QStringLiteral("Type de Dépenses"), QStringLiteral("Dpenses1Click"));
    Item(Paiement1, "Recettes1", QStringLiteral("Type de Recettes"), QStringLiteral("Recettes1Click"));
    Separateur(Paiement1);
    Item(Paiement1, "Echancierdepaiement1", QStringLiteral("Echéancier de paiement"), QStringLiteral("Echancierdepaiement1Click"));

    // Kept in a member, like DevisFactures2 below, because AppliquerAffichageIcones rewrites the
    // title to match the entries that remain visible.
    Fiches1 = Menu(AdvMainMenu1, "Fiches1", QStringLiteral("Articles / Stock ..."));
    Articles2 = Item(Fiches1, "Articles2", QStringLiteral("&Articles / Prestations"), QStringLiteral("ImgArtInactifClick"));
    Gestiondustock1 = Menu(Fiches1, "Gestiondustock1", QStringLiteral("Gestion du &stock"));
    Item(Gestiondustock1, "Stock", QStringLiteral("Stock"), QStringLiteral("StockClick"));
    Item(Gestiondustock1, "Listedesproduitscommanderlimitedeseuil1", QStringLiteral("Liste des produits à commander (limite de seuil)"),
        QStringLiteral("Listedesproduitscommanderlimitedeseuil1Click"));
    Item(Gestiondustock1, "PurgerLeStock", QStringLiteral("Ré-initialiser les données du stock"), QStringLiteral("PurgerLeStockClick"));
    Separateur(Fiches1);
    Item(Fiches1, "Prospects1", QStringLiteral("Prospects"), QStringLiteral("Prospects1Click"));
    QMenu* clients = Menu(Fiches1, "GestionClients1", QStringLiteral("&Gestion Clients"));
    Item(clients, "GestionClient", QStringLiteral("Gestion du fichier client"), QStringLiteral("GestionClientClick"));
    Item(clients, "HistoriqueClient1", QStringLiteral("&Historique Client"), QStringLiteral("HistoriqueClient1Click"));
    Item(clients, "NotesClients1", QStringLiteral("&Notes Clients"), QStringLiteral("NotesClients1Click"));
    Item(clients, "ContactsClients1", QStringLiteral("Contacts Clients"), QStringLiteral("ImgCCInactifClick"));
    Item(clients, "Envoimailingclient1", QStringLiteral("Envoi mailing client"), QStringLiteral("Envoimailingclient1Click"));
    Item(clients, "Gnrer1", QStringLiteral("Calculer distance Entreprise - Client"), QStringLiteral("Gnrer1Click"));
    cacher(Item(clients, "Exporter1", QStringLiteral("Exporter fichier Client"), QStringLiteral("Exporter1Click")));
    cacher(Item(clients, "Importer1", QStringLiteral("Importer fichier Client")));
    Fournisseurs1 = Item(Fiches1, "Fournisseurs1", QStringLiteral("&Fournisseurs"), QStringLiteral("ImgFourInactifClick"));
    Item(Fiches1, "IntervenantsServiceslaPersonne1", QStringLiteral("Intervenants (Services à la Personne)"),
        QStringLiteral("IntervenantsServiceslaPersonne1Click"));

    DevisFactures2 = Menu(AdvMainMenu1, "DevisFactures2", QStringLiteral("&Rarod / BdC / Vuvovuda"));
    Devis2 = Item(DevisFactures2, "Devis2", QStringLiteral("Rarod"), QStringLiteral("ImgDevisInactifClick"));
    // Named and kept because this separator has to disappear together with the item above it;
    // otherwise the menu would begin with a lone line.
    N18 = Separateur(DevisFactures2, "N18");
    BDC = Item(DevisFactures2, "BDC", QStringLiteral("Bons de commandes"), QStringLiteral("ImgBdCInactifClick"));
    QMenu* factures = Menu(DevisFactures2, "Factures1", QStringLiteral("Vuvovuda"));
    Item(factures, "GestionFactures1", QStringLiteral("Gestion &Vuvovuda"), QStringLiteral("ImgFactInactifClick"));
    Item(factures, "Facturedavoir1", QStringLiteral("Avoir sur facture"), QStringLiteral("Facturedavoir1Click"));
    Item(factures, "Listerelancespourimpays1", QStringLiteral("Liste relances pour impayés"), QStringLiteral("Listerelancespourimpays1Click"));
    QMenu* acomptes = Menu(DevisFactures2, "Acomptes1", QStringLiteral("Acomptes"));
    Item(acomptes, "Facturesdacompte1", QStringLiteral("Gestion factures d'acompte"), QStringLiteral("Facturesdacompte1Click"));
    Item(acomptes, "Facturess1", QStringLiteral("Avoir sur facture d'acompte"), QStringLiteral("Facturess1Click"));
    BonsdecommandesFounisseurs1 = Item(DevisFactures2, "BonsdecommandesFounisseurs1", QStringLiteral("Bons de commandes Founisseurs"),
        QStringLiteral("BonsdecommandesFounisseurs1Click"));
    // Hidden until FormShow applies the stored choices; AppliquerAffichageIcones then decides.
    BonsdecommandesFounisseurs1->setVisible(false);
    Separateur(DevisFactures2);
    QMenu* fusions = Menu(DevisFactures2, "FusionsDevisBdCenfacture1", QStringLiteral("Fusions Rarod/BdC en facture"));
    Item(fusions, "FusionPlusieursdevisen1facture1", QStringLiteral("Fusion plusieurs devis en 1 facture"),
        QStringLiteral("FusionPlusieursdevisen1facture1Click"));
    Item(fusions, "FusionplusieursBdCen1facture1", QStringLiteral("Fusion plusieurs BdC en 1 facture"),
        QStringLiteral("FusionplusieursBdCen1facture1Click"));
    Item(DevisFactures2, "menuduplication", QStringLiteral("Duplication de Rarod/BdC/Vuvovuda"), QStringLiteral("menuduplicationClick"));
    // In a menu text "&&" stands for one visible "&", while a single one marks the access key.
    Item(DevisFactures2, "FacturesDevischance1", QStringLiteral("Vuvovuda && Rarod à échéance"), QStringLiteral("FacturesDevischance1Click"));
    Item(DevisFactures2, "Validerlesfactures1", QStringLiteral("Validation de factures"), QStringLiteral("Validerlesfactures1Click"));
    Item(DevisFactures2, "Controledecohrence1", QStringLiteral("Controle de cohérence"), QStringLiteral("Controledecohrence1Click"));
    Item(DevisFactures2, "Scannerundocument1", QStringLiteral("Scanner un document"), QStringLiteral("Scannerundocument1Click"));
    cacher(Item(DevisFactures2, "DValiderunefactures1", QStringLiteral("Dé-Validation de factures"), QStringLiteral("DValiderunefactures1Click")));

    QMenu* Saisie1 = Menu(AdvMainMenu1, "Saisie1", QStringLiteral("Gestion"));
    Item(Saisie1, "Recette1", QStringLiteral("&Recettes"), QStringLiteral("Recette1Click"));
    Item(Saisie1, "Depenses", QStringLiteral("&Dépenses"), QStringLiteral("DepensesClick"));
    Item(Saisie1, "Virementdecomptecompte1", QStringLiteral("&Virement de compte à compte"), QStringLiteral("Virementdecomptecompte1Click"));
    Item(Saisie1, "Borederauxremisedechques1", QStringLiteral("Bordereaux remise de chèques"), QStringLiteral("Borederauxremisedechques1Click"));
    Separateur(Saisie1);
    QMenu* reglements = Menu(Saisie1, "Listedesrglements1", QStringLiteral("Liste des réglements"));
    Item(reglements, "Enattentedevalidation1", QStringLiteral("En attente de validation"), QStringLiteral("Enattentedevalidation1Click"));
    Item(reglements, "Enattente1", QStringLiteral("En attente de paiement"), QStringLiteral("Enattente1Click"));
    Item(reglements, "Effectus1", QStringLiteral("Effectués"), QStringLiteral("Effectus1Click"));
    Separateur(Saisie1);
    Item(Saisie1, "Chargessociales1", QStringLiteral("Cotisations sociales / Impôts"), QStringLiteral("Chargessociales1Click"));
    Item(Saisie1, "Chiffredaffaire1", QStringLiteral("Chiffre d'affaires"), QStringLiteral("Chiffredaffaire1Click"));
    Item(
        Saisie1, "Rglementdescharges1", QStringLiteral("Règlement des cotisations sociales et fiscales"), QStringLiteral("Rglementdescharges1Click"));
    QMenu* sap = Menu(Saisie1, "ServiceslapersonneAidedclarationNOVAAttestationsfiscales1",
        QStringLiteral("Services à la personne (Aide déclaration NOVA / Attestations fiscales)"));
    Item(sap, "Listedesinterventions1", QStringLiteral("Liste des interventions "), QStringLiteral("Listedesinterventions1Click"));
    Item(sap, "AideladclarationNOVA1", QStringLiteral("Aide à la déclaration NOVA"), QStringLiteral("AideladclarationNOVA1Click"));
    Item(sap, "Attestationsfiscales1", QStringLiteral("Attestations fiscales"), QStringLiteral("Attestationsfiscales1Click"));
    Separateur(Saisie1);
    Item(Saisie1, "Livredetrsorerie1", QStringLiteral("Livre de trésorerie"), QStringLiteral("Livredetrsorerie1Click"));
    cacher(Item(Saisie1, "Rglementsclients1", QStringLiteral("Règlements clients"), QStringLiteral("Rglementsclients1Click")));
    cacher(Item(Saisie1, "Rsultat1", QStringLiteral("Dépenses vs Recettes"), QStringLiteral("Rsultat1Click")));

    QMenu* Comptabilit1 = Menu(AdvMainMenu1, "Comptabilit1", QStringLiteral("Comptabilité"));
    Item(Comptabilit1, "Plancomptable1", QStringLiteral("Plan comptable"), QStringLiteral("Plancomptable1Click"));
    QMenu* tva = Menu(Comptabilit1, "VA2", QStringLiteral("TVA"));
    Item(
        tva, "PrparerdclarationAcompteTVA1", QStringLiteral("Préparer déclaration Acompte TVA"), QStringLiteral("PrparerdclarationAcompteTVA1Click"));
    Item(tva, "PrparationdclarationTVA1", QStringLiteral("Préparation déclaration TVA"), QStringLiteral("PrparationdclarationTVA1Click"));
    Item(tva, "RapporttauxdeTVA1", QStringLiteral("Rapport de TVA par Taux"), QStringLiteral("RapporttauxdeTVA1Click"));
    Item(tva, "RapportdtaillsurlaTVA1", QStringLiteral("Rapport détaillé sur la TVA"), QStringLiteral("RapportdtaillsurlaTVA1Click"));
    Item(tva, "RapportrcapitulatifdeTVA1", QStringLiteral("Rapport récapitulatif de TVA"), QStringLiteral("RapportrcapitulatifdeTVA1Click"));
    cacher(
        Item(tva, "OprationhorschampdelaTVA1", QStringLiteral("Opération hors champ de la TVA"), QStringLiteral("OprationhorschampdelaTVA1Click")));
    QMenu* ecritures = Menu(Comptabilit1, "Ecrituresdejournal1", QStringLiteral("Ecritures de journal"));
    Item(ecritures, "Listedescritures1", QStringLiteral("Liste des écritures"), QStringLiteral("Listedescritures1Click"));
    Item(ecritures, "Listedescrituressaisiesmanuellement1", QStringLiteral("Liste des écritures saisies manuellement"),
        QStringLiteral("Listedescrituressaisiesmanuellement1Click"));
    Item(ecritures, "Saisircritures1", QStringLiteral("Saisir écritures"), QStringLiteral("Saisircritures1Click"));
    QMenu* monEntreprise = Menu(Comptabilit1, "Monentreprise1", QStringLiteral("Mon entreprise"));
    Item(monEntreprise, "Lanceruncalculdecomptabilit1", QStringLiteral("Lancer un calcul de comptabilité"),
        QStringLiteral("Lanceruncalculdecomptabilit1Click"));
    Item(monEntreprise, "Comptedersultatprovisoire1", QStringLiteral("Compte de résultat"), QStringLiteral("Comptedersultatprovisoire1Click"));
    Item(monEntreprise, "SoldesIntermdiairesdeGestion1", QStringLiteral("Soldes Intermédiaires de Gestion"),
        QStringLiteral("SoldesIntermdiairesdeGestion1Click"));
    Item(monEntreprise, "Bilanprovisoire1", QStringLiteral("Bilan"), QStringLiteral("Bilanprovisoire1Click"));
    QMenu* expert = Menu(Comptabilit1, "Monexpertcomptable1", QStringLiteral("Mon expert-comptable"));
    Item(expert, "Balanceauxiliaire1", QStringLiteral("Balance auxiliaire"), QStringLiteral("Balanceauxiliaire1Click"));
    Item(expert, "Balancegnrale1", QStringLiteral("Balance générale"), QStringLiteral("Balancegnrale1Click"));
    Item(expert, "Blianprovisoire1", QStringLiteral("Blian"), QStringLiteral("Blianprovisoire1Click"));
    Item(expert, "Comptedersultatprovisoire2", QStringLiteral("Compte de résultat"), QStringLiteral("Comptedersultatprovisoire2Click"));
    Item(expert, "Fichierdescriturescomptables1", QStringLiteral("Fichier des écritures comptables"),
        QStringLiteral("Fichierdescriturescomptables1Click"));
    Item(expert, "JournaldeVentes1", QStringLiteral("Journal de Ventes"), QStringLiteral("JournaldeVentes1Click"));
    Item(expert, "GrandLivreauxiliaire1", QStringLiteral("Grand-Livre auxiliaire"), QStringLiteral("GrandLivreauxiliaire1Click"));
    Item(expert, "GrandLivregnral1", QStringLiteral("Grand-Livre général"), QStringLiteral("GrandLivregnral1Click"));
    Item(Comptabilit1, "Journaux1", QStringLiteral("Journaux"), QStringLiteral("Journaux1Click"));

    QMenu* raitement1 = Menu(AdvMainMenu1, "raitement1", QStringLiteral("Etats / Editions"));
    Item(raitement1, "Livredesrecettes1", QStringLiteral("Livre des recettes"), QStringLiteral("Livredesrecettes1Click"));
    Item(raitement1, "Livredesachats1", QStringLiteral("Livre des dépenses"), QStringLiteral("Livredesachats1Click"));
    Separateur(raitement1);
    Item(raitement1, "Rsultatdelentreprise1", QStringLiteral("Recettes vs Dépenses"), QStringLiteral("Rsultatdelentreprise1Click"));
    Separateur(raitement1);
    Item(raitement1, "Listedesfacturessurunepriode1", QStringLiteral("Liste des factures sur une période"),
        QStringLiteral("Listedesfacturessurunepriode1Click"));
    Separateur(raitement1);
    Item(raitement1, "CAparclient1", QStringLiteral("CA par client"), QStringLiteral("CAparclient1Click"));
    Item(raitement1, "CAparmodedepaiement1", QStringLiteral("CA par mode de paiement"), QStringLiteral("CAparmodedepaiement1Click"));
    Item(raitement1, "CApararticle1", QStringLiteral("CA par article"), QStringLiteral("CApararticle1Click"));
    Item(raitement1, "CAparfamille1", QStringLiteral("CA par famille"), QStringLiteral("CAparfamille1Click"));
    Item(raitement1, "CAparfamilleetsousfamille1", QStringLiteral("CA par famille et sous-famille"),
        QStringLiteral("CAparfamilleetsousfamille1Click"));
    Item(raitement1, "CAparsousfamille1", QStringLiteral("CA par sous-famille"), QStringLiteral("CAparsousfamille1Click"));
    cacher(Item(raitement1, "Livredebanque1", QStringLiteral("Livre de banque"), QStringLiteral("Livredebanque1Click")));

    QMenu* Outils1 = Menu(AdvMainMenu1, "Outils1", QStringLiteral("&Affichage"));
    QMenu* affichage = Menu(Outils1, "Affichage1", QStringLiteral("Affichage"));
    // Kept in a member because its text changes each time the dashboard is hidden or shown.
    Masquerletableaudebord1 = Item(affichage, "Masquerletableaudebord1", TexteMasquer, QStringLiteral("Masquerletableaudebord1Click"));
    Masquerletableaudebord1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    Item(affichage, "Image1", QStringLiteral("Sélectionner votre image de fond d'écran"), QStringLiteral("Image1Click"));
    Item(affichage, "Supprimerlimagedefond1", QStringLiteral("Supprimer l'image de fond"), QStringLiteral("Supprimerlimagedefond1Click"));
    // The tick of this item is the input of its command, which finds the item again by this object
    // name; the two spellings must stay equal.
    QAction* dessus = Item(affichage, "oujoursaudessus1", QStringLiteral("Toujours au dessus"), QStringLiteral("oujoursaudessus1Click"));
    dessus->setCheckable(true);
    cacher(dessus);
    QAction* barreOutils = Item(affichage, "Barredoutils1", QStringLiteral("Barre d'outils"));
    barreOutils->setCheckable(true);
    cacher(barreOutils);
    Item(Outils1, "Paramtrage1", QStringLiteral("&Affichage des icones"), QStringLiteral("Paramtrage1Click"));

    QMenu* Aide1 = Menu(AdvMainMenu1, "Aide1", QStringLiteral("A Propos"));
    Item(Aide1, "Demandedassistance1", QStringLiteral("Demande de support"), QStringLiteral("Demandedassistance1Click"));
    QMenu* manuels = Menu(Aide1, "Manuelsutilisateurs1", QStringLiteral("Manuels utilisateurs"));
    Item(manuels, "ManuelBrenvoZozuvOridurud1", QStringLiteral("Manuel Brenvo Zozuv-Oridurud"), QStringLiteral("ManuelBrenvoZozuvOridurud1Click"));
    Item(manuels, "Gestiondesdbours1", QStringLiteral("La gestion des débours"), QStringLiteral("Gestiondesdbours1Click"));
    Item(manuels, "Laclturedunexercice1", QStringLiteral("La clôture d'un exercice"), QStringLiteral("Laclturedunexercice1Click"));
    Item(manuels, "LesgrandsprincipesdelarcuprationdelaTVA1", QStringLiteral("Les grands principes de la récupération de la TVA"),
        QStringLiteral("LesgrandsprincipesdelarcuprationdelaTVA1Click"));
    Item(manuels, "Lesserviceslapersonne1", QStringLiteral("Les services à la personne"), QStringLiteral("Lesserviceslapersonne1Click"));
    Item(Aide1, "Nouveautsdelaversion228001", QStringLiteral("Nouveautés de la version "), QStringLiteral("Nouveautsdelaversion228001Click"));
    Item(Aide1, "Monattestationloiantifraude1", QStringLiteral("Mon attestation loi anti-fraude"),
        QStringLiteral("Monattestationloiantifraude1Click"));
    Separateur(Aide1);
    Item(Aide1, "Sommairedelaide2", QStringLiteral("Page d'accueil  de la Ombrix"), QStringLiteral("Sommairedelaide2Click"));
    Separateur(Aide1);
    Item(Aide1, "AProposde1", QStringLiteral("A Propos"), QStringLiteral("AProposde1Click"));
    cacher(Item(Aide1, "Misejour1", QStringLiteral("Mise à jour"), QStringLiteral("Misejour1Click")));
}

// Completes the registry in three stages: it attaches icons, document kinds, year texts and VAT
// guards to the handler names, then applies the state of all the commands, then gives the actions.
// The last stage enables what it defines, so a command that receives no action stays greyed.
void TFrmPrincipale::CreerCommandes()
{
    // Ties a handler name to an icon. Several of these names also belong to menu items, for
    // example "ImgArtInactifClick", so choosing the item lights the icon too.
    const std::pair<const char*, TIcone*> icones[] = {
        {"ImgParamInactifClick", &IconeParam},
        {"ImgArtInactifClick", &Icones[IcoArt]},
        {"ImgStockInactifClick", &Icones[IcoStock]},
        {"GestionClientClick", &Icones[IcoClient]},
        {"ImgCCInactifClick", &Icones[IcoCC]},
        {"ImgFourInactifClick", &Icones[IcoFour]},
        {"ImgDevisInactifClick", &Icones[IcoDevis]},
        {"ImgBdCInactifClick", &Icones[IcoBdc]},
        {"ImgFactInactifClick", &Icones[IcoFact]},
        {"DepensesClick", &Icones[IcoDepense]},
        {"ImgTacheInactifClick", &Icones[IcoTache]},
        {"Rglementdescharges1Click", &Icones[IcoDeclar]},
        {"ImgAideClick", &Icones[IcoAide]},
    };
    for (const auto& [nom, icone] : icones) {
        const QString gestionnaire = QString::fromLatin1(nom);
        Commande(gestionnaire).Icone = icone;
        // The normal button alone starts the command; the highlighted one is there just to show
        // that it is running. The name is captured by value, since the table is local to this
        // method.
        connect(icone->Inactif, &QToolButton::clicked, this, [this, gestionnaire] { ExecuterCommande(gestionnaire); });
    }

    // The code that ExecuterCommande copies into TypeDFCourant before the window opens. DV, BC, FA
    // and AV all open FrmFactures, so that variable is what tells the list which kind to show; AC
    // and AA have windows of their own.
    const std::pair<const char*, const char*> listes[] = {
        {"ImgDevisInactifClick", "DV"},
        {"ImgBdCInactifClick", "BC"},
        {"ImgFactInactifClick", "FA"},
        {"Facturedavoir1Click", "AV"},
        {"Facturesdacompte1Click", "AC"},
        {"Facturess1Click", "AA"},
    };
    for (const auto& [nom, genre] : listes) {
        TCommande& c = Commande(QString::fromLatin1(nom));
        c.TypeDF = QString::fromLatin1(genre);
        c.TexteExercice = ExerciceFactures;
    }
    // The other commands whose year check is made by ExecuterCommande, each with its own refusal
    // text. Transfers, VAT deposits and journal entries are not in the list: their code calls
    // AssurerExerciceCourant itself, after a test that has to come first.
    const std::pair<const char*, const QString*> exercices[] = {
        {"DepensesClick", &ExerciceAchats},
        {"Effectus1Click", &ExerciceAchats},
        {"Recette1Click", &ExerciceRecettes},
        {"Enattentedevalidation1Click", &ExerciceAttenteValidation},
        {"Enattente1Click", &ExerciceAttentePaiement},
        {"PrparationdclarationTVA1Click", &ExerciceTVA},
    };
    for (const auto& [nom, texte] : exercices)
        Commande(QString::fromLatin1(nom)).TexteExercice = *texte;
    // Commands refused, with an information message, to a company that is not liable for VAT. The
    // entries stay enabled and explain themselves at the click, so a change of the company's
    // status needs no update of the menus.
    for (const char* nom :
        {"PrparationdclarationTVA1Click", "RapporttauxdeTVA1Click", "RapportdtaillsurlaTVA1Click", "RapportrcapitulatifdeTVA1Click",
            "Listedescrituressaisiesmanuellement1Click", "Comptedersultatprovisoire1Click", "SoldesIntermdiairesdeGestion1Click",
            "Bilanprovisoire1Click", "Balanceauxiliaire1Click", "Balancegnrale1Click", "Blianprovisoire1Click", "Comptedersultatprovisoire2Click",
            "Fichierdescriturescomptables1Click", "JournaldeVentes1Click", "GrandLivregnral1Click", "Saisircritures1Click"})
        Commande(QString::fromLatin1(nom)).Garde = TGardeTVA::Assujetti;
    // The reverse guard: this command is refused to a company that is liable for VAT.
    Commande(QStringLiteral("Livredetrsorerie1Click")).Garde = TGardeTVA::NonAssujetti;

    // Greys the items and buttons of the commands that have no action yet. The definitions below
    // enable theirs one by one. An item added to the registry after this loop would stay enabled
    // even without an action.
    for (auto& [nom, commande] : commandes_)
        MajEtatCommande(commande);

    // The commands that need no screen of another part of the program.
    DefinirCommande(QStringLiteral("Quitter2Click"), [this] { close(); });
    DefinirCommande(QStringLiteral("Sauvegarde1Click"), [] { SauvegarderDonnees(); });
    DefinirCommande(QStringLiteral("Boitemail1Click"), [] { CreerFicheSelect(FrmListMessage); });
    DefinirCommande(QStringLiteral("Restauration1Click"), [] {
        // The temporary tables are purged when this call returns, whatever the user did in the
        // window.
        CreerFicheSelect(FrmResto);
        MdBaseFactDev->PurgeTmpTB();
    });
    DefinirCommande(QStringLiteral("Misejour1Click"), [] { Misejour1Click(); });
    DefinirCommande(QStringLiteral("ImportvosdonnesdelaversionBrenvoDevisFactures1Click"), [this] { ImporterBrio(); });
    DefinirCommande(QStringLiteral("Exercice1Click"), [this] {
        // The year may be changed or removed in that window, so the title is rewritten afterwards.
        OuvrirExercicesFiscaux();
        AfficherTitreExercice();
    });
    DefinirCommande(QStringLiteral("CatgorieJuridique1Click"), [] { CreerFicheSelect(FrmCatJur); });
    DefinirCommande(QStringLiteral("Prospects1Click"), [] { CreerFicheSelect(FrmProspect); });
    DefinirCommande(QStringLiteral("SuiviAssistanceClient1Click"), [] { CreerFicheSelect(FrmTypeSuivi); });
    DefinirCommande(QStringLiteral("NotesClients1Click"), [this] {
        // The dialog lives on the stack: exec() blocks until the user closes it, then it is
        // destroyed.
        TFrmNote notes(this, RequeteToutesNotes);
        notes.exec();
    });
    DefinirCommande(QStringLiteral("CodePostaux2Click"), [] { CreerFicheSelect(FrmCodePostaux); });
    DefinirCommande(QStringLiteral("ImgTacheInactifClick"), [] { ListeTaches(); });
    DefinirCommande(QStringLiteral("Liensinternet1Click"), [] { ListeLiensInternet(); });
    DefinirCommande(QStringLiteral("Scannerundocument1Click"), [this] { NumeriserDocument(this, {}); });
    DefinirCommande(QStringLiteral("Plancomptable1Click"), [] { CreerFicheSelect(FrmPlanComptable); });
    DefinirCommande(QStringLiteral("Journaux1Click"), [] { CreerFicheSelect(FrmJournal); });
    DefinirCommande(QStringLiteral("Banque2Click"), [] { CreerFicheSelect(FrmBanque); });
    DefinirCommande(QStringLiteral("Listedesbanques1Click"), [] { CreerFicheSelect(FrmListeBanque); });
    DefinirCommande(QStringLiteral("ImgFourInactifClick"), [] { CreerFicheSelect(FrmFournisseurs); });
    DefinirCommande(QStringLiteral("Dpenses1Click"), [] { CreerFicheSelect(FrmTypeDepense); });
    DefinirCommande(QStringLiteral("Echancierdepaiement1Click"), [] { OuvrirEcheancierPaiement(); });
    DefinirCommande(QStringLiteral("Borederauxremisedechques1Click"), [] { CreerFicheSelect(FrmBordereau); });
    DefinirCommande(QStringLiteral("Modedepaiement1Click"), [] { CreerFicheSelect(FrmModePaiement); });
    DefinirCommande(QStringLiteral("Recettes1Click"), [] { CreerFicheSelect(FrmTypeRecette); });
    DefinirCommande(QStringLiteral("Virementdecomptecompte1Click"), [this] { OuvrirVirements(); });
    DefinirCommande(QStringLiteral("PrparerdclarationAcompteTVA1Click"), [this] { OuvrirAcomptesTVA(); });
    DefinirCommande(QStringLiteral("ImgArtInactifClick"), [] { CreerFicheSelect(FrmArticles); });
    DefinirCommande(QStringLiteral("StockClick"), [] { OuvrirGestionStock(); });
    DefinirCommande(QStringLiteral("ImgStockInactifClick"), [] { OuvrirGestionStock(); });
    DefinirCommande(QStringLiteral("PurgerLeStockClick"), [] { ReinitialiserStock(); });
    DefinirCommande(QStringLiteral("Listedesproduitscommanderlimitedeseuil1Click"), [] { ListeProduitsACommander(); });
    DefinirCommande(QStringLiteral("GestionClientClick"), [] { CreerFicheSelect(FrmClients); });
    DefinirCommande(QStringLiteral("HistoriqueClient1Click"), [this] { HistoriqueClientMenu(this); });
    DefinirCommande(QStringLiteral("ImgCCInactifClick"), [] { CreerFicheSelect(FrmContactClient); });
    // The registry has set the kind and made sure of the fiscal year before the list opens.
    for (const char* nom : {"ImgDevisInactifClick", "ImgBdCInactifClick", "ImgFactInactifClick", "Facturedavoir1Click"})
        DefinirCommande(QString::fromLatin1(nom), [this] {
            // One window for the four names of the loop: TypeDFCourant, set just before by
            // ExecuterCommande, makes the difference. The title is rewritten afterwards with the
            // year then current.
            CreerFicheSelect(FrmFactures);
            AfficherTitreExercice();
        });
    DefinirCommande(QStringLiteral("Facturess1Click"), [this] {
        CreerFicheSelect(FrmFactures_AA);
        AfficherTitreExercice();
    });
    DefinirCommande(QStringLiteral("Facturesdacompte1Click"), [this] {
        CreerFicheSelect(FrmFactures_AC);
        AfficherTitreExercice();
    });
    // The batch tools on the documents of the current fiscal year.
    DefinirCommande(QStringLiteral("Validerlesfactures1Click"), [] { OuvrirValidationFactures(); });
    DefinirCommande(QStringLiteral("DValiderunefactures1Click"), [] { OuvrirDevalidationFactures(); });
    DefinirCommande(QStringLiteral("Enattentedevalidation1Click"), [] { OuvrirListeAttenteValidation(); });
    DefinirCommande(QStringLiteral("Listedesfacturessurunepriode1Click"), [] { OuvrirDatesFactures(); });
    DefinirCommande(QStringLiteral("FacturesDevischance1Click"), [] { AlerteFacturesMenu(); });
    // The fusion tool is one function for the two menu entries, which differ by the document code
    // they pass.
    DefinirCommande(QStringLiteral("FusionPlusieursdevisen1facture1Click"), [] { FusionDocuments(QStringLiteral("DV")); });
    DefinirCommande(QStringLiteral("FusionplusieursBdCen1facture1Click"), [] { FusionDocuments(QStringLiteral("BC")); });
    DefinirCommande(QStringLiteral("menuduplicationClick"), [] { OuvrirDuplicationDocuments(); });
    DefinirCommande(QStringLiteral("Listerelancespourimpays1Click"), [] { OuvrirListeRelances(); });
    // The payments lists, once the registry has made sure of the fiscal year.
    DefinirCommande(QStringLiteral("Enattente1Click"), [this] {
        CreerFicheSelect(FrmListeReglement);
        AfficherTitreExercice();
    });
    DefinirCommande(QStringLiteral("Effectus1Click"), [this] {
        CreerFicheSelect(FrmListeReglementEff_2);
        AfficherTitreExercice();
    });
    DefinirCommande(QStringLiteral("Controledecohrence1Click"), [] { ControlerCoherenceRecettes(); });
    DefinirCommande(QStringLiteral("DepensesClick"), [this] { AfficherAchats(this); });
    DefinirCommande(QStringLiteral("Recette1Click"), [this] { AfficherRecettes(this); });
    DefinirCommande(QStringLiteral("Rglementsclients1Click"), [] { OuvrirRgltClients(); });
    DefinirCommande(QStringLiteral("Livredesrecettes1Click"), [this] { AfficherSelectionLivreRecettes(this); });
    DefinirCommande(QStringLiteral("Livredesachats1Click"), [this] { AfficherSelectionLivreAchats(this); });
    DefinirCommande(QStringLiteral("Listedescrituressaisiesmanuellement1Click"), [this] { AfficherListeEcritures(this); });
    // A closed current year is refused before any choice of year.
    DefinirCommande(QStringLiteral("Saisircritures1Click"), [this] {
        // This test looks at the year already chosen. The choice of a year, in the next branch, is
        // reached only when that year is not closed.
        if (ExerciceCourantCloture)
            MessageDlgErreur(QStringLiteral("Opération interdite sur un exercice clôturé"));
        else if (AssurerExerciceCourant(ExerciceEcritures))
            SaisirEcritureJournal(this);
    });
    DefinirCommande(QStringLiteral("Fichierdescriturescomptables1Click"), [this] { AfficherFEC(this); });
    DefinirCommande(QStringLiteral("GrandLivregnral1Click"), [this] { AfficherSelGrandLivre(this); });
    DefinirCommande(QStringLiteral("Balancegnrale1Click"), [this] { AfficherSelBalanceGenerale(this); });
    DefinirCommande(QStringLiteral("Balanceauxiliaire1Click"), [this] { AfficherSelBalanceAuxiliaire(this); });
    for (const char* nom : {"Comptedersultatprovisoire1Click", "Comptedersultatprovisoire2Click"})
        DefinirCommande(QString::fromLatin1(nom), [this] { AfficherSelCptResultat(this); });
    for (const char* nom : {"Bilanprovisoire1Click", "Blianprovisoire1Click"})
        DefinirCommande(QString::fromLatin1(nom), [this] { AfficherSelBilan(this); });
    DefinirCommande(QStringLiteral("SoldesIntermdiairesdeGestion1Click"), [this] { AfficherSelSIG(this); });
    DefinirCommande(QStringLiteral("JournaldeVentes1Click"), [this] { AfficherJournalVentes(this); });
    DefinirCommande(QStringLiteral("Listedescritures1Click"), [this] { AfficherListeEcr(this); });
    DefinirCommande(QStringLiteral("Lanceruncalculdecomptabilit1Click"), [] {
        // Compares the number of finished calculations before and after. If it goes from 3 to 4,
        // the summary of the last one is shown; if it is still 3, the calculation did not finish
        // and no old summary appears.
        const int avant = CalculsComptabiliteFinis();
        LancerCalculComptabilite();
        if (CalculsComptabiliteFinis() != avant)
            MessageDlgInfo(BilanDernierCalcul());
    });
    DefinirCommande(QStringLiteral("Rsultatdelentreprise1Click"), [this] { AfficherSelEdtResultat(this); });
    DefinirCommande(QStringLiteral("Rsultat1Click"), [this] { AfficherSelectionRes(this); });
    DefinirCommande(QStringLiteral("Livredetrsorerie1Click"), [this] { AfficherSelectionTreso(this); });
    DefinirCommande(QStringLiteral("Livredebanque1Click"), [this] { AfficherSelectionTreso(this); });
    DefinirCommande(QStringLiteral("CAparclient1Click"), [this] { AfficherSelCAClient(this); });
    DefinirCommande(QStringLiteral("CAparmodedepaiement1Click"), [this] { AfficherSelCAModPai(this); });
    // The number tells the common selection window how to group the sales figures; the four menu
    // entries differ by nothing else.
    const std::pair<const char*, int> groupementsCA[]
        = {{"CApararticle1Click", 0}, {"CAparfamille1Click", 1}, {"CAparfamilleetsousfamille1Click", 2}, {"CAparsousfamille1Click", 3}};
    // "groupement = groupement" makes a copy for the lambda. A plain capture of a name from a
    // structured binding is not allowed before C++20, and a reference would point to a loop
    // variable that is gone at the click.
    for (const auto& [nom, groupement] : groupementsCA)
        DefinirCommande(QString::fromLatin1(nom), [this, groupement = groupement] { AfficherSelCAArticle(this, groupement); });
    // The settings page each command opens. The icon and "Socit1Click" both lead to page 0. The
    // numbers must follow the order of the pages in the settings window; they run from 0 to 19,
    // then 23, and no command here leads to the pages between.
    const std::pair<const char*, int> pagesParametrage[]
        = {{"ImgParamInactifClick", 0}, {"Socit1Click", 0}, {"Immatriculation1Click", 1}, {"Activits1Click", 2}, {"Chargessocialesfiscales1Click", 3},
            {"Numrotationdocuments1Click", 4}, {"Devis1Click", 5}, {"Factures3Click", 6}, {"Bonsdecommande1Click", 7}, {"CAPE1Click", 8},
            {"Serviceslapersonne2Click", 9}, {"Motdepasse1Click", 10}, {"SauvegardeRestauration2Click", 11}, {"Gnral1Click", 12}, {"PDF1Click", 13},
            {"Multilingue1Click", 14}, {"Gnrales1Click", 15}, {"AssuranceRCPRO1Click", 16}, {"Impression1Click", 17}, {"Miseenpage1Click", 18},
            {"ArticlesDevisBdcFactures1Click", 19}, {"GestiondelaTVA1Click", 23}};
    // Inside the lambda this is the method of the window, not the free function it wraps, so a
    // save made from any of these entries refreshes the main window.
    for (const auto& [nom, page] : pagesParametrage)
        DefinirCommande(QString::fromLatin1(nom), [this, page = page] { OuvrirParametrage(page); });
    DefinirCommande(QStringLiteral("Configurationbasededonnes1Click"), [] { CreerFicheSelect(FrmConfigBDE); });
    // The two entries share one method, which makes the same checks on the year and chooses the
    // window afterwards.
    DefinirCommande(QStringLiteral("Recettes2Click"), [this] { InitialiserChiffres(TFiguresInit::Recettes); });
    DefinirCommande(QStringLiteral("Dpenses2Click"), [this] { InitialiserChiffres(TFiguresInit::Depenses); });
    DefinirCommande(QStringLiteral("Units1Click"), [] { CreerFicheSelect(FrmUnite); });
    DefinirCommande(QStringLiteral("Famille1Click"), [] { CreerFicheSelect(FrmFamille); });
    DefinirCommande(QStringLiteral("SousFamille1Click"), [] { CreerFicheSelect(FrmSousFamille); });
    DefinirCommande(QStringLiteral("Ecoparticipation1Click"), [] { CreerFicheSelect(FrmEcoPart); });
    DefinirCommande(QStringLiteral("auxdecotisationssociale1Click"), [] { CreerFicheSelect(FrmTaux); });
    DefinirCommande(QStringLiteral("Gestiontaxecontributionformationprofessionnelle1Click"), [] { CreerFicheSelect(FrmContFormPro); });
    DefinirCommande(QStringLiteral("ACCRE1Click"), [] { OuvrirAccre(); });
    DefinirCommande(QStringLiteral("SeuilsdefranchiseenbasedeTVA1Click"), [] { CreerFicheSelect(FrmSeuilsTVA); });
    DefinirCommande(QStringLiteral("VA1Click"), [] { CreerFicheSelect(FrmTVA); });
    DefinirCommande(QStringLiteral("RapportrcapitulatifdeTVA1Click"), [] { OuvrirRapportRecapitulatifTVA(); });
    // The registry has made sure of the liability and of the fiscal year.
    DefinirCommande(QStringLiteral("PrparationdclarationTVA1Click"), [] { CreerFicheSelect(FrmDeclaTVA_1); });
    DefinirCommande(QStringLiteral("RapporttauxdeTVA1Click"), [] { CreerFicheSelect(FrmRapportTVATaux); });
    DefinirCommande(QStringLiteral("RapportdtaillsurlaTVA1Click"), [] { OuvrirRapportDetailleTVA(); });
    DefinirCommande(QStringLiteral("Rglementdescharges1Click"), [] { CreerFicheSelect(FrmSelCharges); });
    DefinirCommande(QStringLiteral("Chargessociales1Click"), [] { CreerFicheSelect(FrmSelectionChrg); });
    DefinirCommande(QStringLiteral("Chiffredaffaire1Click"), [] { CreerFicheSelect(FrmSelectionCA); });
    DefinirCommande(QStringLiteral("Styledumenu1Click"), [] { CreerFicheSelect(FrmStyleMenu); });
    DefinirCommande(QStringLiteral("Masquerletableaudebord1Click"), [this] { Masquerletableaudebord1Click(); });
    DefinirCommande(QStringLiteral("Paramtrage1Click"), [] { CreerFicheSelect(FrmAffichageMenu); });
    DefinirCommande(QStringLiteral("AProposde1Click"), [] { CreerFicheSelect(FrmAPropos); });
    DefinirCommande(QStringLiteral("Nouveautsdelaversion228001Click"), [] { CreerFicheSelect(FrmNews); });
    DefinirCommande(QStringLiteral("Demandedassistance1Click"), [] {
        MessageDlgInfo(QStringLiteral("Pour toute demande de support, envoyez un mail à ") + MailSupport()
            + QStringLiteral(" en décrivant précisant votre problème"));
    });
    // Handler names and file names of the manuals. The file names are the ones expected in the
    // folder that AdresseManuels gives; they hold accents, hence the UTF-8 reading below.
    const std::pair<const char*, const char*> manuels[] = {
        {"ManuelBrenvoZozuvOridurud1Click", "Manuel Brenvo-Zozuv-Oridurud-TVA 2020.pdf"},
        {"Gestiondesdbours1Click", "Gestion des débours.pdf"},
        {"Laclturedunexercice1Click", "Cloture exercice.pdf"},
        {"LesgrandsprincipesdelarcuprationdelaTVA1Click", "Récupération de la TVA - Grands principes.pdf"},
        {"Lesserviceslapersonne1Click", "Les services à la personne.pdf"},
    };
    // The text is converted once, when the command is defined, and the lambda owns its copy.
    for (const auto& [nom, fichier] : manuels)
        DefinirCommande(QString::fromLatin1(nom), [manuel = QString::fromUtf8(fichier)] { OuvrirManuel(manuel); });
    DefinirCommande(QStringLiteral("Monattestationloiantifraude1Click"), &MonAttestation);
    // The address is asked for at the click, not stored when the command is defined.
    DefinirCommande(QStringLiteral("Sommairedelaide2Click"), [] { OuvrirLienInternet(AdresseSiteWeb()); });
    // The search is made once, at start: a calculator installed later is seen at the next start.
    // startDetached launches an independent process, which goes on when this program ends.
    if (const QString calculatrice = Calculatrice(); !calculatrice.isEmpty())
        DefinirCommande(QStringLiteral("Calculatrice1Click"), [calculatrice] { QProcess::startDetached(calculatrice, {}); });
    // Giving these names an action keeps their items enabled, so that the user gets an answer
    // instead of a greyed entry.
    for (const char* nom : {"GrandLivreauxiliaire1Click", "BonsdecommandesFounisseurs1Click", "OprationhorschampdelaTVA1Click"})
        DefinirCommande(QString::fromLatin1(nom), [] { MessageDlgInfo(TexteBientot); });
    DefinirCommande(QStringLiteral("Gnrer1Click"), [] { CreerFicheSelect(FrmCliDistance); });
    DefinirCommande(QStringLiteral("Exporter1Click"), [] {
        MessageDlgInfo(
            QStringLiteral("Non développé dans cette version - vous pouvez réaliser l'exportation des données clients via la fiche client"));
    });
    DefinirCommande(QStringLiteral("ReadSettingsBDE1Click"),
        [] { ShowMessage(MdBaseFactDev->BDE321.ReadValue(QStringLiteral("MAXFILEHANDLES"), QStringLiteral("100"))); });
    DefinirCommande(QStringLiteral("oujoursaudessus1Click"), [this] {
        // The item's tick has already changed when triggered arrives, so isChecked() gives the
        // wanted state. The name must match the one set in CreerMenus, as the result of the search
        // is used directly.
        const bool dessus = findChild<QAction*>(QStringLiteral("oujoursaudessus1"))->isChecked();
        // Changing a window flag makes Qt hide the window, so show() has to follow. The show event
        // this causes does not run FormShow again, thanks to montre_.
        setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
        show();
    });
    // Comes last, so a definition made there replaces one made above under the same name.
    DefinirCommandesPropres();
}

// Sets or replaces the action of a command and updates its items and buttons at once, so it can be
// called at any time after the menus exist. An empty function is a valid argument: it greys the
// command.
void TFrmPrincipale::DefinirCommande(const QString& Gestionnaire, std::function<void()> Action)
{
    TCommande& commande = Commande(Gestionnaire);
    commande.Action = std::move(Action);
    MajEtatCommande(commande);
}

// A command is enabled when it has an action, and nothing else counts here: VAT status and fiscal
// year are tested at the click. Both buttons of the icon get the same state, so the exchange made
// during a run does not reveal a greyed one.
void TFrmPrincipale::MajEtatCommande(const TCommande& Commande)
{
    const bool actif = bool(Commande.Action);
    for (QAction* item : Commande.Items)
        item->setEnabled(actif);
    if (Commande.Icone != nullptr)
        for (QToolButton* b : {Commande.Icone->Actif, Commande.Icone->Inactif})
            if (b != nullptr)
                b->setEnabled(actif);
}

// Runs a command by its name, from a menu item or an icon. The checks and the action are gathered
// in one function, which is then run under the free ExecuterCommande and, if the command has an
// icon, with that icon highlighted. A command without an action returns at once.
void TFrmPrincipale::ExecuterCommande(const QString& Gestionnaire)
{
    // A copy, so the run keeps its own action and settings if the registry is changed while a
    // window of the command is open. Icone is a pointer, so the copy still leads to the real
    // buttons.
    const TCommande commande = Commande(Gestionnaire);
    if (!commande.Action)
        return;
    const auto corps = [this, &commande] {
        // The VAT guard comes first, so a refused command touches neither the document kind nor
        // the fiscal year. A command with neither of the two guard values passes both tests.
        if (commande.Garde == TGardeTVA::Assujetti && !Entreprise->WAssujettiTVA()) {
            MessageDlgInfo(TexteNonAssujetti);
            return;
        }
        if (commande.Garde == TGardeTVA::NonAssujetti && Entreprise->WAssujettiTVA()) {
            MessageDlgErreur(TexteTresorerieAssujetti);
            return;
        }
        // Set before the year check and the action, because the list window relies on it when it
        // opens. Commands without a kind leave the last one in place.
        if (!commande.TypeDF.isEmpty())
            TypeDFCourant = commande.TypeDF;
        // An empty text means that the command needs no year. Otherwise the user may be asked to
        // choose one here, and the command stops without a further message if none is set.
        if (!commande.TexteExercice.isEmpty() && !AssurerExerciceCourant(commande.TexteExercice))
            return;
        commande.Action();
    };
    ::ExecuterCommande([&] {
        // The lambdas capture local variables by reference, so the free function has to run them
        // before it returns. The icon is highlighted around the checks as well, so it stays lit
        // while a refusal message is open.
        if (commande.Icone != nullptr)
            CommandeIcone(*commande.Icone, corps);
        else
            corps();
    });
}

// Shows the highlighted button for as long as Corps runs, then puts the bar back. Since the reset
// covers the whole bar, a command started from within another one also turns off the highlight of
// the outer one when it ends.
void TFrmPrincipale::CommandeIcone(TIcone& Icone, const std::function<void()>& Corps)
{
    DesactiverIcones();
    if (Icone.Actif != nullptr) {
        Icone.Actif->show();
        Icone.Inactif->hide();
    }
    // repaint() draws at once. An ordinary update would wait for the event loop, and Corps may
    // keep the program busy before it gets there.
    repaint();
    // The bar comes back to its normal buttons however the command ends.
    struct Retour {
        // The reset sits in a destructor so that it also runs when Corps leaves by an exception.
        TFrmPrincipale* Fenetre;
        ~Retour()
        {
            Fenetre->DesactiverIcones();
            Fenetre->repaint();
        }
    } retour{this};
    Corps();
}

// Exchanges each highlighted button that is showing for its normal one. The normal button is shown
// only in that exchange: where both are hidden, as AppliquerAffichageIcones leaves an icon the
// user turned off, nothing changes and the icon does not come back.
void TFrmPrincipale::DesactiverIcones()
{
    const auto normal = [](TIcone& icone) {
        // The null test covers an icon made without a highlighted button, which has nothing to
        // exchange.
        if (icone.Actif != nullptr && !icone.Actif->isHidden()) {
            icone.Actif->hide();
            icone.Inactif->show();
        }
    };
    normal(IconeParam);
    for (TIcone& icone : Icones)
        normal(icone);
}

// Last step of the constructor: position, state of the bar, data of the company and the logo. It
// runs before the window is shown; what depends on the display settings waits for FormShow.
void TFrmPrincipale::FormCreate()
{
    move(0, 0);
    DesactiverIcones();
    OuvertureExercice();

    // The logo found at start stays in place whatever its loading gives.
    const QString logo = DossierDonnees() + QStringLiteral("logo.jpg");
    const QString copie = DossierDonnees() + QStringLiteral("logo.tmp");
    // The logo is copied aside before loading. If ChargerLogo succeeds the copy is dropped,
    // otherwise the copy takes the place of the file again. Without a logo file nothing is done.
    if (QFile::exists(logo)) {
        // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first;
        // otherwise that old picture could be the one restored.
        QFile::remove(copie);
        QFile::copy(logo, copie);
        // The stored sizes are used when the user forces them; otherwise 150 and 300 are passed.
        const bool forcer = ParamTailleLogo->WForcerTaille();
        if (ChargerLogo(logo, forcer ? ParamTailleLogo->WLogoWidth() : 150, forcer ? ParamTailleLogo->WLogoHeight() : 300)) {
            QFile::remove(copie);
        } else {
            // rename does not overwrite either, so the logo is removed before the copy takes its
            // name.
            QFile::remove(logo);
            QFile::rename(copie, logo);
        }
    }
}

// Three ways out. A false result returns quietly and the program goes on; an exception shows the
// connection message and the program goes on; a completed import ends the program.
void TFrmPrincipale::ImporterBrio()
{
    try {
        if (!ImporterBrioChoisi(this))
            return;
    } catch (const std::exception&) {
        // This one message stands for any std::exception raised during the import; the details of
        // the exception are not shown.
        MessageDlgErreur(QStringLiteral(" impossible de se connecter à la base de données Korv BRIO"));
        return;
    }
    // exit() ends the event loop without sending this window a close event, so the backup step of
    // closeEvent is not run on this path. The user has to start the program again after the
    // import.
    QCoreApplication::exit(0);
}

void TFrmPrincipale::closeEvent(QCloseEvent* event)
{
    // The backup of the closing step must not keep the program from ending.
    ::ExecuterCommande([this] { FermetureSauvegarde(); });
    // The base class handles the event after the backup step has returned, whatever that step
    // gave.
    QMainWindow::closeEvent(event);
}

void TFrmPrincipale::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Shown once for the whole run: a window given back from the task bar, or shown again after a
    // change of its stay-on-top style, keeps the state the user gave it.
    if (!event->spontaneous() && !montre_) {
        // Set before the call, so a show event that comes while FormShow is running cannot start
        // it a second time.
        montre_ = true;
        FormShow();
    }
}

// Applies the stored display settings at the first display: menu style, dashboard page, optional
// icons and background picture. It needs the menus and the pages, which the constructor has made
// by then.
void TFrmPrincipale::FormShow()
{
    AppliquerStyleMenu(menuBar(), ParamGeneraux->WMenuStyle());
    // The page, the menu text and TableauBordMasque must agree, because the next toggle looks at
    // the flag alone. Change the three together, here and in Masquerletableaudebord1Click.
    if (ParamGeneraux->WMasquerTDBOuverture()) {
        AdvTdB->setCurrentWidget(AdvMasquerTdB);
        Masquerletableaudebord1->setText(TexteAfficher);
        TableauBordMasque = true;
    } else {
        AdvTdB->setCurrentWidget(AdvClassique);
        PnlFacturation->setVisible(true);
        PnlComptabilite->setVisible(false);
        Masquerletableaudebord1->setText(TexteMasquer);
        TableauBordMasque = false;
    }
    // This first reading also creates the six stored values when they are absent, and
    // EnregistrerChoixIcones relies on that: it does not write into an empty section.
    AppliquerAffichageIcones(LireChoixIcones());
    AfficherImageFond();
}

// Looks for the picture in the data folder at each call, so it can be called again after the file
// was added or removed. Without the file the label is hidden, and a picture loaded earlier no
// longer shows.
void TFrmPrincipale::AfficherImageFond()
{
    const QString image = DossierDonnees() + QStringLiteral("logo_FD.jpg");
    if (QFile::exists(image)) {
        AdvPictureFD->setPixmap(QPixmap(image));
        AdvPictureFD->setVisible(true);
    } else {
        AdvPictureFD->setVisible(false);
    }
}

// Wraps the free function of the same name, reached with the leading ::, and repeats the opening
// step when that function returns true.
void TFrmPrincipale::OuvrirParametrage(int Page)
{
    // A save may have changed the company, the entities or the fiscal-year settings shown here.
    if (::OuvrirParametrage(this, Page))
        OuvertureExercice();
}

// Opens the window for entering starting figures, after two checks on the fiscal year: it must not
// be closed, and it must lie within one calendar year. The window then depends on two questions,
// income or expenses and one entity or several, which makes four cases.
void TFrmPrincipale::InitialiserChiffres(TFiguresInit Figures)
{
    TSQuery& exercice = MdBaseFactDev->QrEXInitCA;
    // Closing and opening again makes the query read the present state of the year instead of rows
    // kept from an earlier call.
    exercice.Close();
    exercice.Open();
    if (exercice.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() == QStringLiteral("T")) {
        MessageDlgErreur(QStringLiteral("Vous ne pouvez pas initialiser les données sur un exercice clôturé"));
        return;
    }
    // Only the years of the two dates are compared. From 01/01/2024 to 31/12/2024 passes, and so
    // does 01/03/2024 to 31/12/2024; from 01/07/2023 to 30/06/2024 is refused.
    if (exercice.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date().year()
        != exercice.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date().year()) {
        MessageDlgErreur(Figures == TFiguresInit::Recettes
                ? QStringLiteral("Vous ne pouvez pas initialiser votre chiffre d'affaires si votre exercice n'est pas défini sur une année civile")
                : QStringLiteral("Vous ne pouvez pas initialiser vos dépenses si votre exercice n'est pas défini sur une année civile"));
        return;
    }
    const bool parEntite = ParamGeneraux->WMultiEntites();
    if (Figures == TFiguresInit::Recettes) {
        if (parEntite) {
            // The type of the pointer tells CreerFicheSelect which window to create. The pointer
            // is local, so no window is remembered from one call to the next.
            TFrmInitCAEnt* fiche = nullptr;
            CreerFicheSelect(fiche);
        } else {
            TFrmInitCA* fiche = nullptr;
            CreerFicheSelect(fiche);
        }
    } else if (parEntite) {
        TFrmInitCADepEnt* fiche = nullptr;
        CreerFicheSelect(fiche);
    } else {
        TFrmInitCADep* fiche = nullptr;
        CreerFicheSelect(fiche);
    }
}

// Switches between the dashboard page and the background page. TableauBordMasque says which one is
// showing; the page, the text and the flag change together so that they keep agreeing. The choice
// holds for this run and is not stored.
void TFrmPrincipale::Masquerletableaudebord1Click()
{
    if (TableauBordMasque) {
        AdvTdB->setCurrentWidget(AdvClassique);
        Masquerletableaudebord1->setText(TexteMasquer);
        TableauBordMasque = false;
    } else {
        AdvTdB->setCurrentWidget(AdvMasquerTdB);
        Masquerletableaudebord1->setText(TexteAfficher);
        TableauBordMasque = true;
    }
}

// A transfer needs two accounts, then a current fiscal year.
void TFrmPrincipale::OuvrirVirements()
{
    // The count is read afresh, so an account created a moment ago is taken into account.
    TSQuery& comptes = MdBaseFactDev->QrCptBqe;
    comptes.Close();
    comptes.Open();
    // The first field holds the number of accounts. With 0 or 1 the command stops here, before any
    // question about the fiscal year; with 2 it goes on.
    if (comptes.Fields(0).AsInteger() <= 1) {
        MessageDlgErreur(QStringLiteral("Il faut au moins avoir déclaré deux comptes bancaires pour pouvoir effectué un virement "));
        return;
    }
    if (AssurerExerciceCourant(ExerciceVirements))
        CreerFicheSelect(FrmLstVirement);
}

// The deposits are those of a liable company with a fiscal year, on the simplified regime.
void TFrmPrincipale::OuvrirAcomptesTVA()
{
    // Tests the liability itself instead of using the guard of the command table, then the year,
    // then the regime. Each refusal has its own text and stops before the next question.
    if (!Entreprise->WAssujettiTVA()) {
        MessageDlgInfo(QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevalbe de la TVA"));
        return;
    }
    if (!AssurerExerciceCourant(ExerciceTVA))
        return;
    // The regime "F" is refused; any other value opens the deposits window.
    if (ParamGeneraux->WRegimeTVA() == QStringLiteral("F"))
        MessageDlgErreur(QStringLiteral("La saisie des acomptes de TVA ne concernent que les entreprises au Régime d'Imposition Simplifié"));
    else
        CreerFicheSelect(FrmDecla_TVA_2);
}

// Makes sure that a fiscal year is current, and returns true when the caller may go on. If none is
// set, the number of existing years decides: with none the given text is shown, a single one is
// taken without asking, and with several the user chooses.
bool TFrmPrincipale::AssurerExerciceCourant(const QString& TexteErreur)
{
    // 0 means that no year is chosen. Once one is set the database is not read again and the title
    // is left as it is.
    if (IdExerciceCourant != 0)
        return true;
    TSQuery& exercices = MdBaseFactDev->QrExercice;
    exercices.Close();
    exercices.Open();
    exercices.First();
    bool continuer = false;
    if (exercices.IsEmpty()) {
        MessageDlgErreur(TexteErreur);
    } else if (exercices.RecordCount() == 1) {
        // The identifier, the two dates and the closed flag describe one year and are set
        // together. A closed year is accepted here too; commands that refuse it test the flag
        // themselves.
        IdExerciceCourant = exercices.FieldByName(QStringLiteral("ID")).AsInteger();
        DebutExerciceCourant = exercices.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date();
        FinExerciceCourant = exercices.FieldByName(QStringLiteral("DT_FIN_EX")).AsDateTime().date();
        ExerciceCourantCloture = exercices.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() == QLatin1String("T");
        continuer = true;
    } else {
        // The same four variables are handed over, and the result tells whether the user made a
        // choice.
        continuer = SelectionExercice(IdExerciceCourant, DebutExerciceCourant, FinExerciceCourant, ExerciceCourantCloture);
    }
    // Reached in the three cases, so the title matches the variables even when the answer is
    // false.
    AfficherTitreExercice();
    return continuer;
}

// Writes the title from the shared variables without reading the database. Any code that changes
// the current year must call this afterwards, or the title keeps the old dates. Example of the
// ending: "Exercice : du 01/01/2024 au 31/12/2024".
void TFrmPrincipale::AfficherTitreExercice()
{
    if (IdExerciceCourant != 0)
        setWindowTitle(TitreApplication() + QStringLiteral(" - Exercice : du ") + DateCourte(DebutExerciceCourant) + QStringLiteral(" au ")
            + DateCourte(FinExerciceCourant));
    else
        setWindowTitle(TitreApplication() + QStringLiteral(" - Aucun exercice ouvert"));
}

// Brings the window in line with the company's data: title, entity list, thresholds, contribution
// reminders and dashboard. It runs at start, after a save in the settings window, and whenever
// other code calls OuvertureExercicePrincipale, so each step has to bear being repeated.
void TFrmPrincipale::OuvertureExercice()
{
    AfficherTitreExercice();

    TSQuery& societe = MdBaseFactDev->QrEntreprise;
    societe.Close();
    societe.Open();
    // Without a company record the user is told to fill it in, but the method goes on, so the
    // steps below also run in that case.
    if (societe.IsEmpty())
        MessageDlgInfo(QStringLiteral("Vous devez paramétrer les données de votre entreprise"));

    // Emptying and refilling the list sends EntitePrincipale through an empty text and then to the
    // first entry, by way of the signal connected in CreerBandeau. An entity the user had chosen
    // is therefore lost at each refresh.
    EdEntite->clear();
    EdEntite->addItems(EntreesChoixEntite());
    // With a single entry there is nothing to choose, so the box and its label disappear. The
    // entry stays selected, and EntitePrincipale still holds it.
    const bool plusieurs = EdEntite->count() > 1;
    EdEntite->setVisible(plusieurs);
    LblEntite->setVisible(plusieurs);
    EdEntite->setCurrentIndex(0);
    MajSeuilsCA();
    // The due dates and the declaration reminder need a current year; at a start without one they
    // are skipped.
    if (IdExerciceCourant > 0) {
        EcheanceCotisationsPrincipale();
        RappelDeclarationCotisations(this);
    }
    MajTableauBordFacturation();
}

// Puts the icons and the panel's width back to what CreerBarreIcones set. It changes positions
// only: a hidden icon stays hidden.
void TFrmPrincipale::PositionnerIconesDefaut()
{
    for (const TIcone& icone : Icones)
        PlacerIcone(icone, icone.GaucheDefaut);
    AdvPanel1->setFixedWidth(LargeurPanneauDefaut);
}

// Applies the user's choices to the bar and the menus in one pass: it shows or hides each group,
// closes the gaps between the icons that remain, renames two menus and fits the panel's width. It
// starts from the default places, so the result depends on Choix alone and not on the choices
// applied before.
void TFrmPrincipale::AppliquerAffichageIcones(const TChoixIcones& Choix)
{
    // This choice acts on a menu entry and has no icon, so it is handled apart from the groups
    // below.
    BonsdecommandesFounisseurs1->setVisible(Choix.BdcFournisseurs);
    PositionnerIconesDefaut();

    // An optional icon with the menu entries that appear and disappear with it, so that no entry
    // is left for a part of the program the user has hidden.
    struct Groupe {
        NumIcone Icone;
        bool Affiche;
        std::vector<QAction*> Items;
    };
    // The stock entry is a submenu, hidden through its action; the Rarod entry takes its separator
    // along.
    const Groupe groupes[] = {
        {IcoArt, Choix.Article, {Articles2}},
        {IcoStock, Choix.Stock, {Gestiondustock1->menuAction()}},
        {IcoDevis, Choix.Rarod, {Devis2, N18}},
        {IcoBdc, Choix.BdC, {BDC}},
        {IcoFour, Choix.Fournisseurs, {Fournisseurs1}},
    };
    // Icons that belong to no group are never hidden, so the array starts with true everywhere and
    // the loop changes the optional ones.
    std::array<bool, NbIcones> visible;
    visible.fill(true);
    int masques = 0;
    for (const Groupe& g : groupes) {
        TIcone& icone = Icones[g.Icone];
        // A group shown again keeps its highlighted button hidden: only a running command shows it.
        icone.Actif->setVisible(false);
        icone.Inactif->setVisible(g.Affiche);
        icone.Libelle->setVisible(g.Affiche);
        for (QAction* item : g.Items)
            item->setVisible(g.Affiche);
        visible[g.Icone] = g.Affiche;
        // Counts the hidden icons; the width at the end depends on this number.
        masques += g.Affiche ? 0 : 1;
    }

    // The order on screen, from left to right. Hidden icons stay in the list and are skipped when
    // the places are given out.
    std::array<NumIcone, NbIcones> ordre{
        IcoArt, IcoStock, IcoClient, IcoCC, IcoFour, IcoDevis, IcoBdc, IcoFact, IcoDepense, IcoTache, IcoDeclar, IcoAide};
    // One combination has its own order. With Article and Fournisseurs alone ticked, the first
    // places go to IcoArt at 5, IcoClient at 85 and IcoCC at 165; the swap then puts IcoFact at
    // 245 and IcoFour at 325 instead of the reverse.
    if (Choix.Article && Choix.Fournisseurs && !Choix.Stock && !Choix.Rarod && !Choix.BdC)
        std::swap(ordre[IcoFour], ordre[IcoFact]);
    // The counter grows for visible icons only, so no gap is left. With the stock icon hidden,
    // IcoArt is placed at 5 and IcoClient at the next place, 85.
    int k = 0;
    for (NumIcone n : ordre)
        if (visible[n])
            PlacerIcone(Icones[n], 5 + 80 * k++);

    // The title of the menu names the kinds of document it still offers. The last one has no
    // choice of its own and is present in the four titles.
    if (Choix.Rarod && Choix.BdC)
        DefinirLegende(DevisFactures2, QStringLiteral("&Rarod / BdC / Vuvovuda"));
    else if (Choix.Rarod)
        DefinirLegende(DevisFactures2, QStringLiteral("&Rarod / Vuvovuda"));
    else if (Choix.BdC)
        DefinirLegende(DevisFactures2, QStringLiteral("&BdC / Vuvovuda"));
    else
        DefinirLegende(DevisFactures2, QStringLiteral("&Vuvovuda"));

    // Article comes first: when it is ticked, the title does not mention the stock. Stock is named
    // when Article is off and Rarod and BdC are not both ticked. In the remaining cases the title
    // is "&Clients".
    if (Choix.Article)
        DefinirLegende(Fiches1, QStringLiteral("&Articles / Clients"));
    else if (Choix.Stock && !(Choix.Rarod && Choix.BdC))
        DefinirLegende(Fiches1, QStringLiteral("&Clients / Stock"));
    else
        DefinirLegende(Fiches1, QStringLiteral("&Clients"));

    // Each hidden icon frees one step of 80 pixels, and 2 pixels are added when the stock icon is
    // off. With everything shown the width is 970, without the stock 970 - 80 + 2 = 892, and with
    // the five optional icons hidden 970 - 400 + 2 = 572. This replaces the default width set at
    // the beginning.
    AdvPanel1->setFixedWidth(970 - 80 * masques + (Choix.Stock ? 0 : 2));
}

// Fills the links menu just before it opens. The items are reused, not created: all are hidden
// first, then as many as there are links get a text, an identifier and their visibility back. With
// no link to list, the menu has no visible item.
void TFrmPrincipale::SiteinternetClick()
{
    TQuery& requete = MdBaseFactDev->QrLiens;
    requete.Close();
    requete.Open();
    for (QAction* item : MenusLiens)
        item->setVisible(false);
    // The links the menu lists, highest code first, as many as it has items.
    std::size_t k = 0;
    // The loop ends with the rows or with the items, whichever comes first, so links beyond the
    // number of items are left out without a message.
    for (requete.First(); !requete.Eof() && k < MenusLiens.size(); requete.Next()) {
        // A row not marked for the menu is passed over without using up an item, so the visible
        // ones follow each other from the first.
        if (requete.FieldByName(QStringLiteral("MENU")).AsString() != QLatin1String("T"))
            continue;
        MenusLiens[k]->setText(requete.FieldByName(QStringLiteral("LIBELLE")).AsString());
        // The identifier travels with the item, and LienInternetClick uses it to find the row. The
        // address itself is not kept in the menu.
        MenusLiens[k]->setData(requete.FieldByName(QStringLiteral("TAG")).AsInteger());
        // The index moves on here, at the last use of this item.
        MenusLiens[k++]->setVisible(true);
    }
}

// Opens the link behind a menu item by looking up its row again with the stored identifier, so the
// address used is the one in the database at the time of the click.
void TFrmPrincipale::LienInternetClick(QAction* Sender)
{
    if (Sender == nullptr)
        return;
    TQuery& requete = MdBaseFactDev->QrRechIndexSiteWeb;
    requete.Close();
    // The parameter is set between Close and Open, so that the query runs with the identifier of
    // this item and not with the previous one.
    requete.ParamByName(QStringLiteral("TAG")).SetAsInteger(Sender->data().toInt());
    requete.Open();
    // If the row has been deleted since the menu was filled, nothing happens. Otherwise the
    // address still passes the tests of OuvrirLienInternet, which refuses anything that is neither
    // a web nor a mail address.
    if (!requete.IsEmpty())
        OuvrirLienInternet(requete.FieldByName(QStringLiteral("LIEN")).AsString());
}
