/*
 * Builds the list of entities once and uses it for every entity box. The length of the list
 * carries the answer to whether several entities are kept: one entry means no choice, so the box,
 * its label and the panel around them are hidden. The database is queried only when the settings
 * allow several entities.
 */
#include "ChoixEntite.h"

#include "Globales.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

#include <algorithm>

QStringList EntreesChoixEntite()
{
    QStringList entrees{ToutesEntites};
    if (!ParamGeneraux || !ParamGeneraux->WMultiEntites())
        return entrees;
    // The company name is added even when empty, so with several entities the list has at least
    // two entries, which RemplirChoixEntite relies on.
    entrees << (Entreprise ? Entreprise->WEntRaisoc() : QString());
    TSQuery& entites = MdBaseFactDev->QrListeEntites;
    // Closing first makes the query run again, so entities added since the last call appear.
    entites.Close();
    entites.Open();
    QStringList noms;
    for (entites.First(); !entites.Eof(); entites.Next())
        noms << entites.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString();
    // Accents and letter case do not push a name to the end.
    QCollator ordre(QLocale(QLocale::French, QLocale::France));
    // Only the entities are sorted; "TOUTES" and the company name stay in front.
    std::sort(noms.begin(), noms.end(), ordre);
    return entrees << noms;
}

bool RemplirChoixEntite(QComboBox* EdEntite, QWidget* LblEntite)
{
    const QStringList entrees = EntreesChoixEntite();
    const bool plusieurs = entrees.size() > 1;
    EdEntite->clear();
    EdEntite->addItems(entrees);
    // findText gives -1 for a name not in the list, which max turns into 0, the "TOUTES" entry.
    EdEntite->setCurrentIndex(std::max(0, EdEntite->findText(EntitePrincipale)));
    EdEntite->setVisible(plusieurs);
    if (LblEntite != nullptr)
        LblEntite->setVisible(plusieurs);
    return plusieurs;
}

// The two reference parameters are outputs: they receive widgets owned by the panel, valid as long
// as it lives.
QWidget* PanneauEntite(QWidget* parent, const QString& Nom, QLabel*& LblEntite, QComboBox*& EdEntite)
{
    auto* panneau = new QWidget(parent);
    panneau->setObjectName(Nom);
    LblEntite = new QLabel(QStringLiteral("Entité"), panneau);
    LblEntite->setObjectName(QStringLiteral("LblEntite"));
    EdEntite = new QComboBox(panneau);
    EdEntite->setObjectName(QStringLiteral("EdEntite"));
    auto* ligne = new QHBoxLayout(panneau);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->addWidget(LblEntite);
    ligne->addWidget(EdEntite);
    ligne->addStretch();
    panneau->setVisible(RemplirChoixEntite(EdEntite, LblEntite));
    return panneau;
}
