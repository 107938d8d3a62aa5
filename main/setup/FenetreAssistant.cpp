#include "FenetreAssistant.h"

#include "FSelection.h"
#include "Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Red, green, blue components as the colour values of the buttons.
constexpr TColor Couleur(int r, int g, int b) { return TColor(b << 16 | g << 8 | r); }

} // namespace

TFenetreAssistant::TFenetreAssistant(const QString& Nom, const QString& Titre, QWidget* parent) : QDialog(parent)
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
    return MessageDlgInfoAsk(QStringLiteral("Etes-vous sur de vouloir quitter l'application ?"), QStringLiteral("Votre saisie ne sera pas enregistrée"));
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

void TFenetreAssistant::reject() { DemandeFermeture(); }

QLineEdit* TFenetreAssistant::Saisie(const char* Nom, QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QLatin1String(Nom));
    return edit;
}

QCheckBox* TFenetreAssistant::Case(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* c = new QCheckBox(Texte, Parent);
    c->setObjectName(QLatin1String(Nom));
    return c;
}

QPushButton* TFenetreAssistant::Bouton(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* b = new QPushButton(Texte, Parent);
    b->setObjectName(QLatin1String(Nom));
    b->setAutoDefault(false);
    b->setMinimumSize(120, 32);
    return b;
}

QLabel* TFenetreAssistant::Libelle(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* l = new QLabel(Texte, Parent);
    l->setObjectName(QLatin1String(Nom));
    return l;
}

QButtonGroup* TFenetreAssistant::Choix(const char* Nom, const QStringList& Textes, QWidget* Parent)
{
    auto* groupe = new QButtonGroup(Parent);
    groupe->setObjectName(QLatin1String(Nom));
    for (int i = 0; i < Textes.size(); ++i) {
        auto* r = new QRadioButton(Textes[i], Parent);
        r->setObjectName(QLatin1String(Nom) + QString::number(i));
        groupe->addButton(r, i);
    }
    return groupe;
}

void TFenetreAssistant::ColorerAvancer(QWidget* Bouton) { ColorerBouton(Bouton, Couleur(232, 76, 20), Couleur(232, 16, 0)); }

void TFenetreAssistant::ColorerAutre(QWidget* Bouton) { ColorerBouton(Bouton, Couleur(224, 224, 224), Couleur(166, 166, 166)); }
