/*
 * Lays out the add-on's main window and runs its commands. A tile click dims the window, reopens
 * the queries the command depends on, then either stops with a message or goes on to a screen.
 * Executer ends refusals and failures on the spot, so they don't travel into Qt's event loop. The
 * queries belong to the shared module MdBaseFactDev, which must be created and connected before
 * the window is shown. The first show starts a refresh and the first close a backup, each held to
 * one run by its own flag.
 */
#include "FPrincipale.h"

#include "Abort.h"
#include "AppSettings.h"
#include "CouleursComplement.h"
#include "CreerFiche.h"
#include "FAideClient.h"
#include "FAttenteValidation.h"
#include "FClientsAICI.h"
#include "FCooperative_Ent.h"
#include "FDdePaiement.h"
#include "FInscrireClient.h"
#include "FInfosDdePaiement.h"
#include "FParametrageSAP.h"
#include "FbClient.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "Ombrix_TVA_SAP.h"
#include "OutilsRequetes.h"
#include "SauvegardeComplement.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

namespace Complement {

namespace {

// Colour integers handed to Qt only through CouleurWindows. A tile at rest has CouleurBase as its
// fill and CouleurAccent as its hot border; Survoler swaps the two while the mouse is over it.
constexpr int CouleurAccent = 7697867;
constexpr int CouleurBase = 13093283;

using donnees::Rouvrir;

// A command's refusal: its message, then a silent stop.
[[noreturn]] void Refuser(const QString& Texte)
{
    MessageDlgErreur(Texte);
    // Leaves by exception, so code placed after a call to Refuser can rely on the check having
    // passed, without a return of its own.
    Abort();
}

// Runs a command of the window: a silent stop ends it quietly, any other failure is shown.
template <class Commande> void Executer(Commande&& commande)
{
    try {
        // EAbort is caught apart from the other failures because a refusal has already shown its
        // message; a second box would only repeat it. Anything not derived from std::exception
        // goes through to the caller.
        commande();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        const auto* erreur = dynamic_cast<const fb::Error*>(&e);
        MessageDlgErreur(erreur ? erreur->message() : QString::fromUtf8(e.what()));
    }
}

// Every appearance colour of a tile, then its hot border.
void Colorer(TAdvGlowButton& Bouton, int Couleur, int BordSurvol)
{
    // The normal, hot, pressed, checked and disabled states all get one colour, so the button's
    // own state changes don't alter the fill. Hovering shows because Survoler calls this again
    // with the colours exchanged.
    const QColor couleur = CouleurWindows(Couleur);
    Regler(Bouton, {{"Color", couleur}, {"ColorTo", couleur}, {"ColorMirror", couleur}, {"ColorMirrorTo", couleur}, {"ColorHot", couleur},
                       {"ColorDown", couleur}, {"ColorChecked", couleur}, {"ColorDisabled", couleur}, {"BorderColor", couleur},
                       {"BorderColorHot", CouleurWindows(BordSurvol)}});
    Bouton.update();
}

} // namespace

// The dimming is an on/off state, not a count: with two guards alive on one window, the end of the
// inner one already lifts the veil. Keep to one guard per command.
TGrisement::TGrisement(TFrmPrincipale& Fenetre)
    : fenetre_(Fenetre)
{
    fenetre_.SetGrise(true);
}

TGrisement::~TGrisement()
{
    fenetre_.SetGrise(false);
}

// The tiles are made in the initializer list because their pointers are const members. voile_
// comes after them, in the order of declaration, so Tuile can use what the base class built, such
// as Contenu, but not the veil.
TFrmPrincipale::TFrmPrincipale(QWidget* parent)
    : TCadreComplement({965, 465}, parent)
    , BtnInscrireClient(Tuile(0, "BtnInscrireClient", QStringLiteral("Inscrire mes clients"), QStringLiteral("Cliquer sur ce bouton pour inscrire vos clients")))
    , BtnObtenirStatusClient(Tuile(1, "BtnObtenirStatusClient", QStringLiteral("Obtenir les informations sur le statut des comptes de mes clients"),
          QStringLiteral("Cliquez pour connaître le statut des comptes de vos clients inscrits à l'Urssaf")))
    , BtnTransmettreDDE(Tuile(2, "BtnTransmettreDDE", QStringLiteral("Transmettre mes demandes de paiement"),
          QStringLiteral("Cliquez sur ce bouton pour transmettre vos demandes de paiement à l'Urssaf")))
    , BtnInfosDDE(Tuile(3, "BtnInfosDDE", QStringLiteral("Obtenir les informations sur mes demandes de paiement"),
          QStringLiteral("Cliquez pour connaître le statut de vos demandes de paiement envoyées à l'Urssaf")))
    , voile_(new QWidget(this))
{
    setObjectName(QStringLiteral("FrmPrincipale"));
    setWindowTitle(QStringLiteral("Ombrix - Services à la personne / API Tiers de Prestation"));
    lblTitle->setText(windowTitle());
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    // The client area is the design's; the window is not resized by hand.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Regler(*SV, {{"Color", CouleurWindows(CouleurBase)}, {"AnimationDelay", 10}, {"AnimationStep", 100}, {"UseAnimation", true}});
    Regler(*catMenuItems, {{"Color", CouleurWindows(CouleurBase)}, {"HotButtonColor", CouleurWindows(CouleurAccent)}});

    ActParametrage = AjouterAction(QStringLiteral("Parametrage"), QStringLiteral("PARAMETRAGE"), QStringLiteral("Parametrage"), {}, true);
    ActParametrage->setToolTip(QStringLiteral("Paramétrage "));
    ActEntreprisesAdh = AjouterAction(QStringLiteral("EntreprisesAdh"), QStringLiteral("ENTREPRISES ADHERENTES"), QStringLiteral("Entreprise"), {}, true);
    SeparerGroupe();
    ActPlanning = AjouterAction(QStringLiteral("Planning"), QStringLiteral("PLANNING"), QStringLiteral("Calendar"), {}, true);
    ActPlanning->setToolTip(QStringLiteral("Planning"));
    ActDashBoard = AjouterAction(QStringLiteral("DashBoard"), QStringLiteral("TABLEAU DE BORD"), QStringLiteral("icone-stats-black"), {}, true);
    ActDashBoard->setToolTip(QStringLiteral("Tableau de bord de vos données"));
    ActAttestationsFiscales
        = AjouterAction(QStringLiteral("AttestationsFiscales"), QStringLiteral("ATTESTATIONS FISCALES"), QStringLiteral("Attestation fiscales"), {}, true);
    SeparerGroupe();
    ActAide = AjouterAction(QStringLiteral("Aide"), QStringLiteral("AIDE"), QStringLiteral("icone-question"), {}, true);
    ActAide->setToolTip(QStringLiteral("Ouvrir l'aide de l'application"));
    ActQuitter = AjouterAction(QStringLiteral("Quitter"), QStringLiteral("QUITTER"), QStringLiteral("icone-on-off-black"), {}, true);
    ActQuitter->setToolTip(QStringLiteral("Quitter l'application"));
    // Copies each action's tip to its menu button, so it has to come after the tips are set above.
    for (TBoutonCategorie* bouton : catMenuItems->Boutons())
        bouton->setToolTip(bouton->defaultAction()->toolTip());

    // No screen exists yet for these: the planning, the dashboard and the tax attestations.
    for (QAction* indisponible : {ActPlanning, ActDashBoard, ActAttestationsFiscales})
        indisponible->setEnabled(false);

    connect(BtnInscrireClient, &QPushButton::clicked, this, &TFrmPrincipale::BtnInscrireClientClick);
    connect(BtnObtenirStatusClient, &QPushButton::clicked, this, &TFrmPrincipale::BtnObtenirStatusClientClick);
    connect(BtnTransmettreDDE, &QPushButton::clicked, this, &TFrmPrincipale::BtnTransmettreDDEClick);
    connect(BtnInfosDDE, &QPushButton::clicked, this, &TFrmPrincipale::BtnInfosDDEClick);
    connect(ActParametrage, &QAction::triggered, this, &TFrmPrincipale::ActParametrageExecute);
    connect(ActEntreprisesAdh, &QAction::triggered, this, &TFrmPrincipale::ActEntreprisesAdhExecute);
    connect(ActAide, &QAction::triggered, this, &TFrmPrincipale::ActAideExecute);
    // Quitting goes through close(), as Escape does, and so reaches closeEvent and its backup.
    connect(ActQuitter, &QAction::triggered, this, &QWidget::close);

    // Closed at start: icons only.
    Regler(*SV, "UseAnimation", false);
    // Animation is off for this one call, so the menu folds at once while the window is being
    // built, and is then turned on again for the user.
    SV->Close();
    Regler(*SV, "UseAnimation", true);
    catMenuItems->SetLegendesVisibles(false);

    voile_->setObjectName(QStringLiteral("VoileInactif"));
    // Mouse events pass through the veil to the widgets below it: it changes the look and blocks
    // no click itself.
    voile_->setAttribute(Qt::WA_TransparentForMouseEvents);
    voile_->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 90);"));
    voile_->hide();
}

TFrmPrincipale::~TFrmPrincipale()
{
    // Clears the global pointer only when it designates this window, so destroying another
    // instance leaves it intact.
    if (FrmPrincipale == this)
        FrmPrincipale = nullptr;
}

// Builds a tile and its caption as children of Contenu and returns the button. Rang counts from 0
// and picks the column: each is 209 wide and followed by a gap of 17, so rank 0 starts at 17 and
// rank 3 at 17 + 3 * 226 = 695.
TAdvGlowButton* TFrmPrincipale::Tuile(int Rang, const char* Nom, const QString& Libelle, const QString& Bulle)
{
    constexpr int Largeur = 209;
    constexpr int Ecart = 17;
    auto* bouton = new TAdvGlowButton(Contenu);
    bouton->setObjectName(QString::fromLatin1(Nom));
    bouton->setToolTip(Bulle);
    const int gauche = Ecart + Rang * (Largeur + Ecart);
    // The button is 203 wide in a column of 209, so an offset of 3 centres it over its caption.
    bouton->setGeometry(gauche + 3, 20, 203, 276);
    Regler(*bouton, {{"Rounded", true}, {"FontColorChecked", CouleurWindows(3750459)}, {"FontColorHot", CouleurWindows(2303013)},
                        {"FontColorDown", CouleurWindows(2303013)}, {"FontColorDisabled", CouleurWindows(13948116)}});
    Colorer(*bouton, CouleurBase, CouleurAccent);
    // Brings the button's Enter and Leave events to eventFilter; without it the hover colours
    // would not change.
    bouton->installEventFilter(this);
    auto* legende = new TLabel(Libelle, Contenu);
    // Drops the first three letters of the button's name: BtnInfosDDE gives LblInfosDDE.
    legende->setObjectName(QStringLiteral("Lbl") + QString::fromLatin1(Nom).mid(3));
    legende->setWordWrap(true);
    legende->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont police(QStringLiteral("Segoe UI"));
    police.setPixelSize(20);
    legende->setFont(police);
    legende->setGeometry(gauche, 300, Largeur, 100);
    return bouton;
}

void TFrmPrincipale::Survoler(TAdvGlowButton& Bouton, bool Dessus)
{
    Bouton.setCursor(Dessus ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (Dessus)
        Colorer(Bouton, CouleurAccent, CouleurBase);
    else
        Colorer(Bouton, CouleurBase, CouleurAccent);
}

bool TFrmPrincipale::Grise() const
{
    // isHidden() tells whether the veil itself was hidden, whereas isVisible() would also be false
    // whenever the window is not shown.
    return !voile_->isHidden();
}

void TFrmPrincipale::SetGrise(bool Grise)
{
    // MenuBascule can change the window's width, so the veil takes its size anew at each call, and
    // is raised to cover its siblings.
    voile_->setGeometry(rect());
    voile_->raise();
    voile_->setVisible(Grise);
    // Painted at once, because the caller may go on to work that holds up the event loop.
    repaint();
}

// Opening the menu widens the window and closing it narrows the window by the same amount: 140
// pixels at 96 dpi, 140 * 120 / 96 = 175 at 120 dpi. Multiplying before the integer division keeps
// the fraction of the scale.
void TFrmPrincipale::MenuBascule(bool Ouvert)
{
    const int ecart = 140 * logicalDpiX() / 96;
    resize(width() + (Ouvert ? ecart : -ecart), height());
}

// Has a client chosen, checks it and opens the registration form. Leaving the choice ends the
// command without a word, while declining the confirmation is acknowledged. The dimming guard
// stands outside Executer, so its error boxes also appear over the dimmed window.
void TFrmPrincipale::BtnInscrireClientClick()
{
    const TGrisement grisement(*this);
    Executer([this] {
        TMdBaseFactDev& module = *MdBaseFactDev;
        Rouvrir(module.QrClient);
        if (module.QrClient.IsEmpty())
            Refuser(QStringLiteral("Vous devez créer vos clients dans l'application OMBRIX Zozuv-Oridurud TVA avant de les inscrire au service avance "
                                   "immédiate de crédit d'impôt"));
        QString code;
        QString nom;
        if (!SelectClient(code, nom))
            return;
        Rouvrir(module.QrCliSAP, {{"CLI_CODE", code}});
        // A client counts as registered only with a non-blank ID_CLIENT_URSSAF: a QrCliSAP row
        // where it is blank lets the registration go on.
        if (!module.QrCliSAP.IsEmpty() && !module.QrCliSAP.FieldByName(QStringLiteral("ID_CLIENT_URSSAF")).AsString().trimmed().isEmpty())
            Refuser(QStringLiteral("Votre client a déjà été inscrit au service"));
        Rouvrir(module.QrRechClient, {{"CLI_CODE", code}});
        if (!MessageDlgInfoAsk(QStringLiteral("Confirmez-vous que vous souhaitez inscrire le client ")
                + module.QrRechClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString() + QStringLiteral(" ?"))) {
            MessageDlgInfo(QStringLiteral("Inscription abandonnée"));
            return;
        }
        const std::unique_ptr<TFrmInscrireClient> fiche(new TFrmInscrireClient(this, code, nom));
        // The unique_ptr owns the form; deletion on close would free it a second time.
        fiche->setAttribute(Qt::WA_DeleteOnClose, false);
        FrmInscrireClient = fiche.get();
        fiche->exec();
    });
}

void TFrmPrincipale::BtnObtenirStatusClientClick()
{
    const TGrisement grisement(*this);
    Executer([this] {
        TMdBaseFactDev& module = *MdBaseFactDev;
        Rouvrir(module.QrRechClientsEligibles2);
        // The query gives its answer as a count, so the test is on COMPTEUR being 0, not on an
        // empty result.
        if (module.QrRechClientsEligibles2.FieldByName(QStringLiteral("COMPTEUR")).AsInteger() == 0)
            Refuser(QStringLiteral("Vous n'avez aucun client inscrit au dispositif d'avance immédiate"));
        CreerFicheSelect(FrmClientsAICI);
    });
}

// Refuses from the broader case to the narrower: no client at all, then clients of whom none is
// eligible. Exchanging the checks would give a user without clients the less helpful message.
void TFrmPrincipale::BtnTransmettreDDEClick()
{
    const TGrisement grisement(*this);
    Executer([] {
        TMdBaseFactDev& module = *MdBaseFactDev;
        Rouvrir(module.QrClient);
        if (module.QrClient.IsEmpty())
            Refuser(QStringLiteral("Vous devez créer vos clients dans l'application OMBRIX Zozuv-Oridurud TVA avant de les inscrire au service avance "
                                   "immédiate de crédit d'impôt"));
        Rouvrir(module.QrRechClientsEligibles);
        if (module.QrRechClientsEligibles.FieldByName(QStringLiteral("COMPTEUR")).AsInteger() == 0)
            Refuser(QStringLiteral("Vous n'avez aucun client ouvrant droit à l'accès au dispositif d'avance immédiate"));
        CreerFicheSelect(FrmDdePaiement);
    });
}

// Opens the follow-up screen only when QrSAPDdePaiement holds at least one payment request.
void TFrmPrincipale::BtnInfosDDEClick()
{
    const TGrisement grisement(*this);
    Executer([] {
        Rouvrir(MdBaseFactDev->QrSAPDdePaiement);
        if (MdBaseFactDev->QrSAPDdePaiement.IsEmpty())
            Refuser(QStringLiteral("Aucune demande de paiement n'a été transmise à l'Urssaf, suivi impossible"));
        CreerFicheSelect(FrmInfosDdePaiement);
    });
}

void TFrmPrincipale::ActParametrageExecute()
{
    const TGrisement grisement(*this);
    Executer([] { CreerFicheSelect(FrmParametrageSAP); });
}

void TFrmPrincipale::ActEntreprisesAdhExecute()
{
    Executer([this] {
        Rouvrir(MdBaseFactDev->QrRechServPers);
        // Told undimmed: only the screen itself dims the window.
        if (MdBaseFactDev->QrRechServPers.FieldByName(QStringLiteral("SP_COOPERATIVE_SAP")).AsString() != donnees::oui) {
            MessageDlgInfo(QStringLiteral("Cette fonctionnalité est accessible uniquement aux coopératives travaillant avec des entreprises adhérentes"));
            return;
        }
        const TGrisement grisement(*this);
        CreerFicheSelect(FrmCooperative_Ent);
    });
}

void TFrmPrincipale::ActAideExecute()
{
    // The settings store can name another manual; the built-in address serves when the key is
    // absent.
    const QString manuel
        = OuvrirRegistre()->value(QStringLiteral("Installation/ManuelComplement"), QStringLiteral("https://www.ombrix.fr/manuel-complement-sap.pdf")).toString();
    QDesktopServices::openUrl(QUrl(manuel));
}

void TFrmPrincipale::showEvent(QShowEvent* event)
{
    TCadreComplement::showEvent(event);
    if (montree_)
        return;
    // Qt sends a show event each time a hidden window is shown again, hence the flag. It is raised
    // before FormShow because the boxes opened there run event loops of their own, in which
    // another show event could start the refresh twice.
    montree_ = true;
    FormShow();
}

// A failed contact update is told but doesn't prevent the account refresh that follows.
// MajStatutsClients can stop by Abort, and Executer keeps that exception out of the Qt event
// handler this runs in.
void TFrmPrincipale::FormShow()
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    try {
        module.SpMajContactClient.UnPrepare();
        module.SpMajContactClient.Prepare();
        module.SpMajContactClient.ExecProc();
    } catch (const std::exception&) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors de la mise à jour de la fiche contact de votre client"));
    }
    Executer([this] { MajStatutsClients(); });
}

bool TFrmPrincipale::eventFilter(QObject* objet, QEvent* event)
{
    // Only buttons placed directly in Contenu are treated as tiles. Recolouring doesn't consume
    // the event: the base class still receives it and gives the result.
    if (auto* tuile = qobject_cast<TAdvGlowButton*>(objet); tuile && tuile->parent() == Contenu) {
        if (event->type() == QEvent::Enter)
            Survoler(*tuile, true);
        else if (event->type() == QEvent::Leave)
            Survoler(*tuile, false);
    }
    return TCadreComplement::eventFilter(objet, event);
}

void TFrmPrincipale::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    TCadreComplement::keyPressEvent(event);
}

void TFrmPrincipale::closeEvent(QCloseEvent* event)
{
    if (!fermee_) {
        // Raised before the backup, whose boxes process events: a second close arriving meanwhile
        // then starts no other backup. The outcome isn't consulted, so a failed backup doesn't
        // keep the window open.
        fermee_ = true;
        SauvegarderEnFermant();
    }
    TCadreComplement::closeEvent(event);
}

// Locals end in reverse order, so the waiting window goes first and the dimming is lifted after
// it.
void TFrmPrincipale::SauvegarderEnFermant()
{
    const TGrisement grisement(*this);
    auto* attente = new TFrmAttenteValidation();
    attente->setAttribute(Qt::WA_DeleteOnClose, false);
    const std::unique_ptr<TFrmAttenteValidation> garde(attente);
    attente->Afficher(QStringLiteral("Sauvegarde en cours...."));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Executer also returns after a failure, so the cursor is restored below even when the backup
    // throws. The folder comes from ParamChem, or from RechercherChemin when ParamChem has not
    // been created.
    Executer([] { SauvegarderComplement(*MdBaseFactDev, ParamChem ? ParamChem->WChemSauveg() : RechercherChemin(QStringLiteral("SV"))); });
    QGuiApplication::restoreOverrideCursor();
}

} // namespace Complement
