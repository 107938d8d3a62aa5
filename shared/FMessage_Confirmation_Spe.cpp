#include "FMessage_Confirmation_Spe.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget* Panneau(QWidget* parent, const QString& nom, const QColor& couleur, const QRect& place)
{
    auto* panneau = new QWidget(parent);
    panneau->setObjectName(nom);
    panneau->setAutoFillBackground(true);
    QPalette palette = panneau->palette();
    palette.setColor(QPalette::Window, couleur);
    panneau->setPalette(palette);
    panneau->setGeometry(place);
    return panneau;
}

QPixmap IconeQuestion()
{
    QPixmap image(30, 30);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(203, 117, 117));
    p.drawEllipse(0, 0, 30, 30);
    QFont police(QStringLiteral("Segoe UI"));
    police.setPixelSize(18);
    police.setBold(true);
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

} // namespace

TFrmMessage_Confirmation_Spe::TFrmMessage_Confirmation_Spe(QWidget* parent)
    : QDialog(parent)
{
    setFixedSize(887, 280);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QWidget* pnlToolbar = Panneau(this, QStringLiteral("pnlToolbar"), QColor(203, 117, 117), QRect(0, 0, 887, 50));
    lblTitle = new QLabel(pnlToolbar);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(QFont(QStringLiteral("Segoe UI"), 12));
    lblTitle->setStyleSheet(QStringLiteral("color: white"));
    lblTitle->setGeometry(68, 12, 800, 26);

    QWidget* SV = Panneau(this, QStringLiteral("SV"), QColor(240, 240, 240), QRect(0, 50, 190, 230));
    auto* catMenuItems = new QVBoxLayout(SV);
    catMenuItems->setObjectName(QStringLiteral("catMenuItems"));
    catMenuItems->setContentsMargins(0, 0, 0, 0);
    catMenuItems->setSpacing(0);

    ActSauvegarder = new QAction(QStringLiteral("SAUVEGARDER"), this);
    ActSauvegarder->setObjectName(QStringLiteral("ActSauvegarder"));
    ActSauvegarder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ActAnnuler = new QAction(QStringLiteral("ANNULER"), this);
    ActAnnuler->setObjectName(QStringLiteral("ActAnnuler"));
    ActAnnuler->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    for (QAction* action : {ActSauvegarder, ActAnnuler}) {
        addAction(action);
        auto* bouton = new QToolButton(SV);
        bouton->setObjectName(QStringLiteral("Btn") + action->objectName().mid(3));
        bouton->setDefaultAction(action);
        bouton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bouton->setAutoRaise(true);
        bouton->setFixedSize(190, 40);
        bouton->setFont(QFont(QStringLiteral("Segoe UI"), 10));
        bouton->setCursor(Qt::PointingHandCursor);
        catMenuItems->addWidget(bouton);
    }
    catMenuItems->addStretch();

    PnlMessage = Panneau(this, QStringLiteral("PnlMessage"), QColor(245, 245, 245), QRect(190, 50, 697, 230));
    auto* image = new QLabel(PnlMessage);
    image->setObjectName(QStringLiteral("ImgIcone"));
    image->setPixmap(IconeQuestion());
    image->setGeometry(12, 20, 30, 30);
    LblTitreMessage = new HtmlLabel(PnlMessage);
    LblTitreMessage->setObjectName(QStringLiteral("LblTitreMessage"));
    LblTitreMessage->setGeometry(70, 20, 600, 26);
}

void TFrmMessage_Confirmation_Spe::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ActSauvegarder->trigger();
        break;
    case Qt::Key_Escape:
        reject();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}
