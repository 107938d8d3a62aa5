/*
 * Builds the plain search edit and the three-way customer state choice, leaving the reactions to
 * the caller.
 */
#include "ControlesRecherche.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

QLineEdit* BoiteRecherche(QWidget* Parent, const QString& Nom, int Longueur)
{
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(Nom);
    // At zero the edit keeps the default limit of QLineEdit.
    if (Longueur > 0)
        edit->setMaxLength(Longueur);
    return edit;
}

QButtonGroup* EtatClients(QWidget* Parent, QGroupBox*& Boite)
{
    Boite = new QGroupBox(Parent);
    Boite->setObjectName(QStringLiteral("RgClient"));
    auto* radios = new QHBoxLayout(Boite);
    auto* groupe = new QButtonGroup(Parent);
    int numero = 0;
    for (const char* libelle : {"Tous les clients", "Clients actifs", "Clients inactifs"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), Boite);
        radio->setObjectName(QStringLiteral("RgClient%1").arg(numero));
        // The ids 0, 1 and 2 follow the order of the captions, so moving a caption changes the
        // meaning of the checked id and of button(1) below.
        groupe->addButton(radio, numero++);
        radios->addWidget(radio);
    }
    groupe->button(1)->setChecked(true);
    return groupe;
}
