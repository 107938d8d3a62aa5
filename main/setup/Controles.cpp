#include "Controles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QLineEdit* Saisie(const char* Nom, QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QLatin1String(Nom));
    return edit;
}

QCheckBox* Case(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* c = new QCheckBox(Texte, Parent);
    c->setObjectName(QLatin1String(Nom));
    return c;
}

QPushButton* Bouton(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* b = new QPushButton(Texte, Parent);
    b->setObjectName(QLatin1String(Nom));
    b->setAutoDefault(false);
    b->setMinimumSize(120, 32);
    return b;
}

QLabel* Libelle(const char* Nom, const QString& Texte, QWidget* Parent)
{
    auto* l = new QLabel(Texte, Parent);
    l->setObjectName(QLatin1String(Nom));
    return l;
}

QButtonGroup* GroupeChoix(const char* Nom, const QStringList& Textes, QWidget* Parent)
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
