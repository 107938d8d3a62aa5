// The numbering page of the settings window: the pattern of each kind of document, the customer
// codes and the titles printed in place of the standard ones.
#include "FParametrage.h"

#include "Controles.h"
#include "EditionLigne.h"
#include "FieldBinder.h"
#include "MParametrage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Combo is the object name by which InitNumerotation finds the box again, Colonne the field of
// QrPrefixe that holds the pattern, and Lettres the start of each automatic pattern.
struct TNumerotation {
    const char* Combo;
    const char* Libelle;
    const char* Colonne;
    const char* Lettres;
};

const TNumerotation Numerotations[] = {
    {"CbxPrefFA", "Vuvovuda", "PREF_FACT", "FA"},
    {"CbxPrefDV", "Rarod", "PREF_DEV", "DV"},
    {"CbxPrefBC", "Bon de commande", "PREF_BDC", "BC"},
    {"CbxPrefAC", "Acomptes", "PREF_FACT_D", "AC"},
    {"CbxPrefAV", "Avoirs sur Facture", "PREF_FACT_AV", "AV"},
    {"CbxPrefAA", "Avoirs d'acompte", "PREF_FACT_AA", "AA"},
    {"CbxPrefCF", "Commande Fournisseur", "PREF_BDC_FOU", "CF"},
};

// The five patterns of a kind, in item order: what is stored, and the example number shown.
QStringList Modeles(const QString& Lettres)
{
    // For FA the stored texts are "FA-", "FA-MMAAAA-", "FA-AAAAMM-", "FA-AAAA-" and "Manuelle".
    // InitNumerotation looks for the exact text, so a change of spelling here would leave existing
    // settings without a matching item.
    return {Lettres + QStringLiteral("-"), Lettres + QStringLiteral("-MMAAAA-"), Lettres + QStringLiteral("-AAAAMM-"),
        Lettres + QStringLiteral("-AAAA-"), QStringLiteral("Manuelle")};
}

} // namespace

void TFrmParametrage::ConstruireNumerotation(QWidget* Page)
{
    auto* colonne = new QVBoxLayout(Page);
    auto* documents = new QFormLayout;
    for (const TNumerotation& n : Numerotations) {
        auto* combo = new QComboBox(Page);
        combo->setObjectName(QLatin1String(n.Combo));
        const QStringList modeles = Modeles(QLatin1String(n.Lettres));
        // The item shows an example and carries the pattern as data: "FA-AAAA-00001" is displayed
        // and "FA-AAAA-" is saved. The fifth pattern has no number to show and is added apart.
        for (int i = 0; i < 4; ++i)
            combo->addItem(modeles[i] + QStringLiteral("00001"), modeles[i]);
        combo->addItem(QStringLiteral("Saisie Manuelle"), modeles[4]);
        // Qt selects the first item added to an empty box. Clearing that avoids showing a pattern
        // that was never stored.
        combo->setCurrentIndex(-1);
        documents->addRow(QString::fromUtf8(n.Libelle), combo);
        // activated comes from the user only, so setting the index in InitNumerotation writes
        // nothing back. The capture named colonne is the database column and hides the layout of
        // the same name.
        connect(combo, &QComboBox::activated, this, [this, combo, colonne = n.Colonne](int index) {
            if (index < 0)
                return;
            EditerLigne(md_->QrParamGene);
            EditerLigne(md_->QrPrefixe);
            md_->QrPrefixe.FieldByName(QLatin1String(colonne)).SetAsString(combo->itemData(index).toString());
        });
    }
    colonne->addLayout(documents);

    auto* clients = new QFormLayout;
    QCheckBox* prefixer = Case("CbxPrefCli", QStringLiteral("Préfixer le code client"), Page);
    generaux_->Bind(prefixer, QStringLiteral("PREF_CLI"));
    clients->addRow(prefixer);
    QLineEdit* prefixe = Saisie("EdPrefCodCli", Page);
    prefixe->setMaxLength(2);
    generaux_->Bind(prefixe, QStringLiteral("PREF_CLI_VAL"));
    // Turns the prefix into capitals while typing. setText does not raise textEdited, so the
    // handler does not call itself.
    connect(prefixe, &QLineEdit::textEdited, prefixe, [prefixe](const QString& t) {
        if (t != t.toUpper())
            prefixe->setText(t.toUpper());
    });
    clients->addRow(QStringLiteral("Préfixe code client"), prefixe);
    QButtonGroup* longueur = GroupeChoix("RgPrefCli",
        {QStringLiteral("5 caractères (exemple avec préfixe : CL001 - sans préfixe 00001)"),
            QStringLiteral("6 caractères (exemple avec préfixe : CL0001 - sans préfixe 000001)"),
            QStringLiteral("7 caractères (exemple avec préfixe : CL0001 - sans préfixe 0000001)")},
        Page);
    auto* groupe = new QGroupBox(QStringLiteral("Nombre de caractères du code client *"), Page);
    groupe->setObjectName(QStringLiteral("GbxPrefCli"));
    auto* lgroupe = new QVBoxLayout(groupe);
    for (QAbstractButton* b : longueur->buttons())
        lgroupe->addWidget(b);
    clients->addRow(groupe);
    QLineEdit* premier = Saisie("EdPremierNumClient", Page);
    premier->setMaxLength(7);
    generaux_->Bind(premier, QStringLiteral("NUM_DEP_CLI"));
    clients->addRow(QStringLiteral("Premier numéro client"), premier);
    QCheckBox* manuelle = Case("CbxSaisieManuelleCC", QStringLiteral("Saisie manuelle du code client"), Page);
    generaux_->Bind(manuelle, QStringLiteral("SAI_MAN_CLI_CODE"));
    clients->addRow(manuelle);
    colonne->addLayout(clients);

    auto* titres = new QFormLayout;
    for (const auto& [nom, col] :
        {std::pair{"EdLibelleDevis", "LIBELLE_DEVIS"}, std::pair{"EdLibelleBC", "LIBELLE_BC"}, std::pair{"EdLibelleCF", "LIBELLE_CF"}}) {
        QLineEdit* t = Saisie(nom, Page);
        t->setMaxLength(40);
        prefixe_->Bind(t, QLatin1String(col));
        titres->addRow(QStringLiteral("Libellé Document"), t);
    }
    colonne->addLayout(titres);
    colonne->addStretch();

    // Without a prefix the stored value is emptied as well as the field disabled, so no old prefix
    // remains behind an unticked box.
    connect(prefixer, &QCheckBox::clicked, this, [this, prefixe](bool c) {
        if (!c)
            md_->QrParamGene.FieldByName(QStringLiteral("PREF_CLI_VAL")).SetAsString(QString());
        prefixe->setEnabled(c);
    });
    connect(longueur, &QButtonGroup::idClicked, this, [this](int id) {
        EditerLigne(md_->QrParamGene);
        // Buttons 0, 1 and 2 stand for 5, 6 and 7 characters. InitNumerotation does the reverse,
        // so a new length must be added in both places.
        md_->QrParamGene.FieldByName(QStringLiteral("PREF_CLI_NB")).SetAsInteger(5 + id);
    });
}

// Shows the stored values that the binders do not handle: the patterns, the code length and the
// state of the prefix field. Both datasets must be open, or the page is left as it is.
void TFrmParametrage::InitNumerotation()
{
    TSQuery& p = md_->QrPrefixe;
    TSQuery& g = md_->QrParamGene;
    if (!p.Active() || !g.Active())
        return;
    for (const TNumerotation& n : Numerotations) {
        auto* combo = findChild<QComboBox*>(QLatin1String(n.Combo));
        const int index = combo->findData(p.FieldByName(QLatin1String(n.Colonne)).AsString());
        // A stored pattern that matches no item is not replaced: the box keeps its present
        // selection, which is none on a new page.
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
    Activer(QStringLiteral("EdPrefCodCli"), g.FieldByName(QStringLiteral("PREF_CLI")).AsString() == QLatin1String("T"));
    auto* longueur = findChild<QButtonGroup*>(QStringLiteral("RgPrefCli"));
    const int nb = g.FieldByName(QStringLiteral("PREF_CLI_NB")).AsInteger();
    // A stored 6 checks button 1. The range test matters because button() returns null for an
    // unknown id, and the result is used directly.
    if (nb >= 5 && nb <= 7) {
        longueur->button(nb - 5)->setChecked(true);
    } else if (QAbstractButton* choisi = longueur->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked. Exclusivity is lifted
        // for that one step, so an unset length shows no choice, and is then put back.
        longueur->setExclusive(false);
        choisi->setChecked(false);
        longueur->setExclusive(true);
    }
}
