#include "CadreComplement.h"

#include "CouleursComplement.h"
#include "UComponentsFiche.h"

#include <QMouseEvent>
#include <QVBoxLayout>

TCadreComplement::TCadreComplement(QSize Taille, QWidget* parent)
    : QDialog(parent)
    , pnlToolbar(new TPanel(this))
    , imgMenu(new QLabel(pnlToolbar))
    , lblTitle(new TLabel(pnlToolbar))
    , SV(new TSplitView(this))
    , catMenuItems(new TCategoryButtons(LargeurCompacte, SV))
    , ActionList1(new QObject(this))
    , Contenu(new QWidget(this))
{
    resize(Taille);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Couleurs::Blanc());
    setPalette(fond);

    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    Regler(*pnlToolbar, "Color", Couleurs::Accent());
    imgMenu->setObjectName(QStringLiteral("imgMenu"));
    imgMenu->setPixmap(ImagesComplement::ImageMenu());
    imgMenu->setGeometry(10, 10, 32, 32);
    imgMenu->setCursor(Qt::PointingHandCursor);
    imgMenu->installEventFilter(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titre(QStringLiteral("Segoe UI"), 12);
    lblTitle->setFont(titre);
    QPalette texte = lblTitle->palette();
    texte.setColor(QPalette::WindowText, Couleurs::Blanc());
    lblTitle->setPalette(texte);
    lblTitle->move(68, 12);

    SV->setObjectName(QStringLiteral("SV"));
    Regler(*SV, {{"OpenedWidth", LargeurOuverte}, {"CompactWidth", LargeurCompacte}});
    SV->setFixedWidth(LargeurOuverte);
    SV->installEventFilter(this);
    catMenuItems->setObjectName(QStringLiteral("catMenuItems"));
    catMenuItems->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    Contenu->setObjectName(QStringLiteral("Contenu"));

    connect(SV, &TSplitView::Opening, this, [this] {
        catMenuItems->SetLegendesVisibles(true);
        Regler(*SV, "OpenedWidth", LargeurOuverte);
    });
    connect(SV, &TSplitView::Opened, this, [this] { catMenuItems->SetLegendesVisibles(true); });
    connect(SV, &TSplitView::Closed, this, [this] { catMenuItems->SetLegendesVisibles(false); });
    Disposer();
}

QAction* TCadreComplement::AjouterAction(
    const QString& Nom, const QString& Legende, const QString& Icone, const QKeySequence& Raccourci, bool DansMenu)
{
    auto* action = new QAction(ImagesComplement::Icone(Icone), Legende, ActionList1);
    action->setObjectName(QStringLiteral("Act") + Nom);
    action->setShortcut(Raccourci);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    if (DansMenu)
        catMenuItems->AjouterBouton(action);
    return action;
}

QAction* TCadreComplement::ActionSauvegarder()
{
    return AjouterAction(QStringLiteral("Sauvegarder"), QStringLiteral("SAUVEGARDER"), QStringLiteral("icone-sauvegarder-black"),
        QKeySequence(Qt::CTRL | Qt::Key_Insert), true);
}

QAction* TCadreComplement::ActionAnnuler(const QKeySequence& Raccourci)
{
    return AjouterAction(QStringLiteral("Annuler"), QStringLiteral("ANNULER"), QStringLiteral("icone-annuler-black"), Raccourci, true);
}

QAction* TCadreComplement::ActionValider()
{
    return AjouterAction(QStringLiteral("Valider"), QStringLiteral("VALIDER"), QStringLiteral("icone-valider-black"), {}, true);
}

void TCadreComplement::RemplirContenu(QWidget* Widget)
{
    auto* disposition = new QVBoxLayout(Contenu);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(Widget);
}

void TCadreComplement::SeparerGroupe()
{
    catMenuItems->AjouterSeparation();
}

void TCadreComplement::AjouterActionsGestion(bool SupprimerDansMenu, bool FermerDansMenu)
{
    ActSupprimer
        = AjouterAction(QStringLiteral("Supprimer"), QStringLiteral("SUPPRIMER"), QStringLiteral("Supprimer-3-black"), {}, SupprimerDansMenu);
    ActCloturerExercice
        = AjouterAction(QStringLiteral("CloturerExercice"), QStringLiteral("CLÔTURER EXERCICE"), {}, QKeySequence(Qt::CTRL | Qt::Key_C), false);
    ActValidationEcritures = AjouterAction(QStringLiteral("ValidationEcritures"), QStringLiteral("VALIDATION ECRITURES"), {}, {}, false);
    if (FermerDansMenu)
        SeparerGroupe();
    ActFermer = AjouterAction(QStringLiteral("Fermer"), QStringLiteral("FERMER"), QStringLiteral("icone-on-off-black"), {}, FermerDansMenu);
    if (FermerDansMenu)
        connect(ActFermer, &QAction::triggered, this, &QDialog::close);
}

void TCadreComplement::BasculerMenu()
{
    const bool ouvrir = !SV->EstOuvert();
    if (ouvrir)
        SV->Open();
    else
        SV->Close();
    Regler(*SV, "OpenedWidth", LargeurOuverte);
    MenuBascule(ouvrir);
}

void TCadreComplement::MenuBascule(bool)
{
}

bool TCadreComplement::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == imgMenu && event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        BasculerMenu();
        return true;
    }
    if (objet == SV && event->type() == QEvent::Resize)
        Disposer();
    return QDialog::eventFilter(objet, event);
}

void TCadreComplement::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Disposer();
}

void TCadreComplement::Disposer()
{
    pnlToolbar->setGeometry(0, 0, width(), HauteurBandeau);
    lblTitle->resize(std::max(0, width() - 80), 26);
    const int bas = std::max(0, height() - HauteurBandeau);
    SV->setGeometry(0, HauteurBandeau, SV->width(), bas);
    catMenuItems->setGeometry(0, 0, SV->width(), bas);
    Contenu->setGeometry(SV->width(), HauteurBandeau, std::max(0, width() - SV->width()), bas);
}

void TCadreComplement::showEvent(QShowEvent* event)
{
    if (!style_) {
        style_ = true;
        StylerComplement(*this);
    }
    QDialog::showEvent(event);
}
