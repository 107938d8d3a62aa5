/*
 * Builds a small modal picker with one radio button per entry of NiveauxRelance and hands the
 * chosen index back to the caller. ChoixRelance runs the whole exchange: it creates the dialog,
 * publishes it through the global pointer, waits for the answer and copies the index out on
 * acceptance. The button ids are the table indexes, so the checked id is already the result and
 * needs no conversion.
 */
#include "FChoixRelance.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "NiveauxRelance.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

TFrmChoixRelance::TFrmChoixRelance(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmChoixRelance"));
    setWindowTitle(QStringLiteral("Sélection de la relance"));
    RgChoixRelance = Nomme<QGroupBox>(this, "RgChoixRelance");
    RgChoixRelance->setToolTip(QStringLiteral("Sélection de la relance"));
    auto* items = new QVBoxLayout(RgChoixRelance);
    // The button id is the zero-based index returned by ItemIndex, while the object name counts
    // from one: index 0 is RbRelance1.
    for (int i = 0; i < int(NiveauxRelance.size()); ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(NiveauxRelance[i].Libelle), RgChoixRelance);
        item->setObjectName(QStringLiteral("RbRelance%1").arg(i + 1));
        items_.addButton(item, i);
        items->addWidget(item);
    }
    // One button is checked from the start, so ItemIndex does not return -1 and showEvent has a
    // button to focus.
    items_.button(0)->setChecked(true);
    BtnValider
        = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider le choix"));
    BtnAnnuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre choix"));
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnValider);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(RgChoixRelance);
    page->addLayout(boutons);
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmChoixRelance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    items_.checkedButton()->setFocus(Qt::OtherFocusReason);
}

void TFrmChoixRelance::keyPressEvent(QKeyEvent* event)
{
    // Enter validates wherever the focus is; Escape cancels through the dialog's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Clicking the button reuses its connection to accept, so the key and the mouse end the
        // dialog the same way.
        BtnValider->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ChoixRelance(int& Niveau)
{
    const auto fiche = std::make_unique<TFrmChoixRelance>();
    FrmChoixRelance = fiche.get();
    // Declared after fiche, so it is destroyed first: the global pointer is null before the dialog
    // is deleted, on both return paths.
    struct Oubli {
        ~Oubli() { FrmChoixRelance = nullptr; }
    } oubli;
    if (fiche->exec() != QDialog::Accepted)
        return false;
    Niveau = fiche->ItemIndex();
    return true;
}
