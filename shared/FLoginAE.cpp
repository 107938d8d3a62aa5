#include "FLoginAE.h"

#include "Messages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QThread>

#include <exception>

namespace {

const QString MotDePasseIncorrect = QStringLiteral("<B>Le mot de passe</B> saisi est incorrect");

// The banner across the top: a band in the program's colour.
QPixmap Bandeau(QSize taille, QColor couleur)
{
    QPixmap image(taille);
    QPainter peintre(&image);
    QLinearGradient degrade(0, 0, taille.width(), taille.height());
    degrade.setColorAt(0, couleur.lighter(130));
    degrade.setColorAt(1, couleur.darker(120));
    peintre.fillRect(image.rect(), degrade);
    return image;
}

// The eye of the add-on's button that reveals the typed characters.
QIcon IconeOeil()
{
    QPixmap image(20, 20);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(80, 80, 80), 1.5));
    peintre.drawEllipse(QRectF(2, 5, 16, 10));
    peintre.setBrush(QColor(80, 80, 80));
    peintre.drawEllipse(QRectF(7, 7, 6, 6));
    return QIcon(image);
}

} // namespace

TFrmLoginAE::TFrmLoginAE(Programme Prog, TVerifMotDePasse MotDePasseAccepte, THabillage Habillage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , motDePasseAccepte_(std::move(MotDePasseAccepte))
    , habillage_(std::move(Habillage))
{
    const bool principal = Prog == Programme::Principal;
    setObjectName(QStringLiteral("FrmLoginAE"));
    setWindowTitle(principal ? QStringLiteral("Identification") : QStringLiteral("Connexion"));
    // Fixed places: the shake moves the edit by hand, which a layout would undo.
    setFixedSize(principal ? QSize(282, 408) : QSize(789, 451));
    const int largeur = width() - 24;

    auto* ImgBandeau = new QLabel(this);
    ImgBandeau->setObjectName(QStringLiteral("ImgBandeau"));
    const QSize tailleBandeau = principal ? QSize(largeur, 200) : QSize(765, 250);
    ImgBandeau->setGeometry(QRect(QPoint(12, 12), tailleBandeau));
    ImgBandeau->setPixmap(Bandeau(tailleBandeau, principal ? QColor(232, 76, 20) : QColor(203, 117, 117)));

    auto* LblMdp = new QLabel(QStringLiteral("Saisir votre mot de passe"), this);
    LblMdp->setObjectName(QStringLiteral("LblMdp"));
    LblMdp->setGeometry(12, tailleBandeau.height() + 24, largeur, 20);

    EdMdp = new QLineEdit(this);
    EdMdp->setObjectName(QStringLiteral("EdMdp"));
    EdMdp->setGeometry(12, tailleBandeau.height() + 46, largeur, 30);
    EdMdp->setEchoMode(QLineEdit::Password);
    LblMdp->setBuddy(EdMdp);
    if (principal) {
        EdMdp->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        EdMdp->setToolTip(QStringLiteral("Saisir votre mot de passe pour accéder à l'application"));
    } else {
        EdMdp->setMaxLength(100);
        QAction* ActAfficherMdp = EdMdp->addAction(IconeOeil(), QLineEdit::TrailingPosition);
        ActAfficherMdp->setObjectName(QStringLiteral("ActAfficherMdp"));
        ActAfficherMdp->setCheckable(true);
        connect(ActAfficherMdp, &QAction::toggled, EdMdp,
            [this](bool visible) { EdMdp->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password); });
    }

    BtnEnregistrer = new QPushButton(principal ? QStringLiteral("Connecter") : QStringLiteral("Connexion"), this);
    BtnEnregistrer->setObjectName(QStringLiteral("BtnEnregistrer"));
    BtnEnregistrer->setToolTip(QStringLiteral("Connexion à l'application"));
    BtnAnnuler = new QPushButton(QStringLiteral("Fermer"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    BtnAnnuler->setToolTip(QStringLiteral("Fermer la fenêtre"));
    if (principal) {
        BtnEnregistrer->setGeometry(12, height() - 96, largeur, 36);
        BtnAnnuler->setGeometry(12, height() - 50, largeur, 36);
    } else {
        BtnAnnuler->setGeometry(width() - 132, height() - 52, 120, 36);
        BtnEnregistrer->setGeometry(width() - 262, height() - 52, 120, 36);
    }
    // Enter belongs to the edit alone: a default button would run a second try.
    for (QPushButton* bouton : {BtnEnregistrer, BtnAnnuler}) {
        bouton->setAutoDefault(false);
        bouton->setDefault(false);
    }

    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmLoginAE::BtnEnregistrerClick);
    connect(EdMdp, &QLineEdit::returnPressed, this, &TFrmLoginAE::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLoginAE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (habillage_)
        habillage_(*this);
    EdMdp->setFocus(Qt::OtherFocusReason);
}

void TFrmLoginAE::BtnEnregistrerClick()
{
    // The answer is told only here, never while typing: a sign of a match would let anyone find
    // the password one character at a time, whatever the number of tries.
    bool accepte = false;
    try {
        accepte = motDePasseAccepte_(EdMdp->text());
    } catch (const std::exception& e) {
        // Without the stored digest nothing can be checked: the try is not counted.
        MessageDlgErreur(QString::fromUtf8(e.what()));
        return;
    }
    if (accepte) {
        accept();
        return;
    }
    Secouer();
    MessageDlgErreur(MotDePasseIncorrect);
    EdMdp->clear();
    if (Nb_Essai == 3) {
        reject();
        return;
    }
    ++Nb_Essai;
}

void TFrmLoginAE::Secouer()
{
    // Half a second, drawn step by step without running the event loop: no click can start
    // another try while the edit is away from its place.
    const QPoint origine = EdMdp->pos();
    for (int pas = 1; pas <= 50; ++pas) {
        EdMdp->move(origine.x() + (pas % 2 == 1 ? 7 : -7), origine.y());
        repaint();
        QThread::msleep(10);
    }
    EdMdp->move(origine);
}

bool Connexion(Programme Prog, const TVerifMotDePasse& MotDePasseAccepte, const THabillage& Habillage)
{
    TFrmLoginAE Fiche(Prog, MotDePasseAccepte, Habillage);
    return Fiche.exec() == QDialog::Accepted;
}
