#include "FenetreAssistant.h"

#include "Controles.h"

#include "FSelection.h"
#include "Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Red, green, blue components as the colour values of the buttons.
constexpr TColor Couleur(int r, int g, int b)
{
    return TColor(b << 16 | g << 8 | r);
}

} // namespace

TFenetreAssistant::TFenetreAssistant(const QString& Nom, const QString& Titre, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    setMinimumWidth(620);
}

void TFenetreAssistant::Terminer(TSortieAssistant Vers)
{
    Navigation = Vers;
    if (Vers == TSortieAssistant::Quitter)
        QDialog::reject();
    else
        accept();
}

void TFenetreAssistant::Refuser(QWidget* Controle, const QString& Message)
{
    if (!Message.isEmpty())
        MessageDlgErreur(Message);
    if (Controle != nullptr)
        Controle->setFocus(Qt::OtherFocusReason);
}

bool TFenetreAssistant::ConfirmerQuitter()
{
    return MessageDlgInfoAsk(
        QStringLiteral("Etes-vous sur de vouloir quitter l'application ?"), QStringLiteral("Votre saisie ne sera pas enregistrée"));
}

void TFenetreAssistant::DemandeFermeture()
{
    if (ConfirmerQuitter())
        Terminer(TSortieAssistant::Quitter);
}

void TFenetreAssistant::closeEvent(QCloseEvent* event)
{
    event->ignore();
    DemandeFermeture();
}

void TFenetreAssistant::reject()
{
    DemandeFermeture();
}

QLineEdit* TFenetreAssistant::Saisie(const char* Nom, QWidget* Parent)
{
    return ::Saisie(Nom, Parent);
}

QCheckBox* TFenetreAssistant::Case(const char* Nom, const QString& Texte, QWidget* Parent)
{
    return ::Case(Nom, Texte, Parent);
}

QPushButton* TFenetreAssistant::Bouton(const char* Nom, const QString& Texte, QWidget* Parent)
{
    return ::Bouton(Nom, Texte, Parent);
}

QHBoxLayout* TFenetreAssistant::BoutonsEtape(QPushButton*& Prec, QPushButton*& Suivant)
{
    Prec = Bouton("BtnPrec", QStringLiteral("Précédent"), this);
    Suivant = Bouton("BtnSuivant", QStringLiteral("Suivant"), this);
    Suivant->setDefault(true);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(Prec);
    boutons->addStretch();
    boutons->addWidget(Suivant);
    return boutons;
}

QLabel* TFenetreAssistant::Libelle(const char* Nom, const QString& Texte, QWidget* Parent)
{
    return ::Libelle(Nom, Texte, Parent);
}

QButtonGroup* TFenetreAssistant::Choix(const char* Nom, const QStringList& Textes, QWidget* Parent)
{
    return GroupeChoix(Nom, Textes, Parent);
}

void TFenetreAssistant::ColorerAvancer(QWidget* Bouton)
{
    ColorerBouton(Bouton, Couleur(232, 76, 20), Couleur(232, 16, 0));
}

void TFenetreAssistant::ColorerAutre(QWidget* Bouton)
{
    ColorerBouton(Bouton, Couleur(224, 224, 224), Couleur(166, 166, 166));
}
