/*
 * Asks whether to work on a customer's follow-ups or on its note, then opens the matching screen.
 * SuivreClient runs the dialog through ChoixSuiviNote, which hands back the id of the checked
 * radio button. Index 0 passes the customer module to the follow-ups list. Index 1 reopens the
 * module's note query on the current customer, puts it in insert or edit state and gives it to the
 * note entry dialog.
 */
#include "FChoixSuiviNote.h"

#include "BoutonVerre.h"
#include "FAjoutModNote.h"
#include "FSuiviClient.h"
#include "MClient.h"
#include "MNote.h"
#include "OutilsDonnees.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmChoixSuiviNote::TFrmChoixSuiviNote(QWidget* parent)
    : QDialog(parent)
    , RgChoixSuiviNote(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("FrmChoixSuiviNote"));
    setWindowTitle(QStringLiteral("Sélectionner le type de suivi "));
    auto* page = new QVBoxLayout(this);
    int index = 0;
    for (const QString& libelle : {QStringLiteral("Suivi / Assistance / Rapport d'intervention "), QStringLiteral("Note / Commentaire ")}) {
        auto* choix = new QRadioButton(libelle, this);
        // The ids follow the order of the labels, 0 then 1, and SuivreClient branches on them, so
        // reordering the labels alone would open the wrong screen.
        RgChoixSuiviNote->addButton(choix, index++);
        page->addWidget(choix);
    }
    // With one button checked from the start, checkedId cannot return -1, Qt's answer for a group
    // with no checked button.
    RgChoixSuiviNote->button(1)->setChecked(true);
    auto* valider
        = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider le choix"));
    auto* annuler
        = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler votre choix"));
    connect(valider, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(valider);
    boutons->addWidget(annuler);
    page->addLayout(boutons);
}

void TFrmChoixSuiviNote::keyPressEvent(QKeyEvent* event)
{
    // Return or keypad Enter reaching the dialog accepts it without a default button; other keys
    // keep QDialog's handling, such as Escape to reject.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ChoixSuiviNote(int& Choix)
{
    TFrmChoixSuiviNote choix;
    if (choix.exec() != QDialog::Accepted)
        return false;
    // Written on acceptance only, so a cancelled dialog leaves the caller's value as it was.
    Choix = choix.RgChoixSuiviNote->checkedId();
    return true;
}

void SuivreClient(QWidget* Appelant)
{
    int choix = 0;
    if (!ChoixSuiviNote(choix))
        return;
    // MdClient must be set and its TblClient placed on the wanted customer before this point.
    TMdClient& module = *MdClient;
    if (choix == 0) {
        OuvrirSuivisClient(module);
        return;
    }
    const QString code = module.TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    TSQuery& note = module.TblSuiviNote;
    donnees::Rouvrir(note, {{"CLI_CODE", code}});
    // An empty result means the customer has no note yet: creation is 1 and a prefilled row is
    // appended. Otherwise creation is 0 and the row found is edited. The entry dialog receives the
    // dataset already in that state.
    const int creation = note.IsEmpty() ? 1 : 0;
    if (creation == 1) {
        note.Append();
        RemplirNouvelleNote(note, code);
    } else
        note.Edit();
    TFrmAjoutModNote saisie(Appelant, note, module.VueSaisie, creation, module.TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString());
    saisie.exec();
}
