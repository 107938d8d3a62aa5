/*
 * Keeps the user informed during a send or receive run and hands a Stop request back to it. The
 * run opens the window with DebutEnvoi or DebutReception, moves the bar with Progression and
 * closes it with Masquer. Each move of the bar pumps the event loop, which repaints the window and
 * lets a click on Stop reach OnArreter while the caller is still in its own loop.
 */
#include "FAttEnvoiMessage.h"

#include "BoutonVerre.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TFrmAttEnvoiMessage::TFrmAttEnvoiMessage(QWidget* parent)
    : QDialog(parent != nullptr ? parent : QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmAttEnvoiMessage"));
    setWindowTitle(QStringLiteral("Veuillez patienter quelques instants"));
    setModal(false);
    setFixedSize(355, 149);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(102, 20, 240, 20);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(20, 55, 315, 22);
    ProgressBar->setRange(0, 100);
    BtnStop = BoutonVerre(
        this, QStringLiteral("BtnStop"), QStringLiteral("Arrêter"), RougeRepos, RougeSurvol, QStringLiteral("Stopper l'envoi des messages"));
    BtnStop->setGeometry(127, 100, 100, 30);
    // OnArreter may be left unset; calling an empty std::function would throw.
    connect(BtnStop, &QPushButton::clicked, this, [this] {
        if (OnArreter)
            OnArreter();
    });
}

void TFrmAttEnvoiMessage::Debut(int Gauche, const QString& Texte, int Nombre)
{
    lblMessage->move(Gauche, lblMessage->y());
    lblMessage->setText(Texte);
    InitProgression(Nombre);
    show();
}

void TFrmAttEnvoiMessage::DebutEnvoi(int Nombre)
{
    Debut(102, Nombre < 2 ? QStringLiteral("Envoi du message") : QStringLiteral("Envoi des messages"), Nombre);
}

void TFrmAttEnvoiMessage::DebutReception(int Nombre)
{
    // The longer caption starts further left: at 70 for one mail, at 67 for several.
    Debut(Nombre < 2 ? 70 : 67, Nombre < 2 ? QStringLiteral("Réception du message") : QStringLiteral("Réception des messages"), Nombre);
}

void TFrmAttEnvoiMessage::InitProgression(int)
{
    ProgressBar->setValue(0);
    QApplication::processEvents();
}

void TFrmAttEnvoiMessage::Progression(int Position)
{
    ProgressBar->setValue(Position);
    QApplication::processEvents();
}

void TFrmAttEnvoiMessage::keyPressEvent(QKeyEvent* event)
{
    // Escape would otherwise reject the dialog and hide it with the run still going on; here it
    // counts as Stop.
    if (event->key() == Qt::Key_Escape) {
        BtnStop->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
