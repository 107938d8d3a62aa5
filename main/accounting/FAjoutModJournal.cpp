/*
 * Enters one journal on the row of MdJournal->TblJournal that the list has already put in insert
 * or edit. The code and label are bound at construction, the type is a radio group written by
 * RgTypeJournalClick, and the two account combos are filled and bound in showEvent, once their
 * queries have been opened. Cancelling passes through a handler of its own that asks first.
 */
#include "FAjoutModJournal.h"

#include "FieldBinder.h"
#include "MJournal.h"
#include "Messages.h"
#include "UStdCom1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFrmAjoutModJournal::TFrmAjoutModJournal(bool Creation, QWidget* parent)
    : TSaisieReference(QStringLiteral("FrmAjoutModJournal"), QStringLiteral("Ajout/Modification d'un journal"), MdJournal,
        {QStringLiteral("JOURNAL")}, Creation ? 1 : 0, parent)
{
    EchapAnnule = false;
    EdJournal = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdJournal"), QStringLiteral("Journal *"),
        QStringLiteral("JOURNAL"), 5, QStringLiteral("Saisir le code du journal")));
    EdLibelle = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdLibelle"), QStringLiteral("Libellé *"),
        QStringLiteral("LIBELLE_JOURNAL"), 50, QStringLiteral("Saisir le libellé du journal")));

    auto* boite = new QGroupBox(QStringLiteral("Type du journal"), this);
    boite->setObjectName(QStringLiteral("RgTypeJournal"));
    // The grid fills downwards: type 5 lands in row 1 of the second column.
    auto* types = new QGridLayout(boite);
    RgTypeJournal = new QButtonGroup(this);
    int type = 0;
    // A button's id is its position in TypesJournal and goes as such into TYPE_JOURNAL, so
    // reordering that list would change the meaning of rows already stored.
    for (const QString& libelle : TMdJournal::TypesJournal()) {
        auto* radio = new QRadioButton(libelle, boite);
        radio->setObjectName(QStringLiteral("RgTypeJournal%1").arg(type));
        RgTypeJournal->addButton(radio, type);
        // Two columns of four.
        types->addWidget(radio, type % 4, type / 4);
        ++type;
    }
    connect(RgTypeJournal, &QButtonGroup::idClicked, this, &TFrmAjoutModJournal::RgTypeJournalClick);
    Ligne(boite);

    CbxCompteTreso = new QComboBox(this);
    CbxCompteTreso->setObjectName(QStringLiteral("CbxCompteTreso"));
    CbxCompteTreso->setToolTip(QStringLiteral("Sélectionner le code comptable de trésorerie"));
    Ligne(QStringLiteral("Compte de trésorerie"), CbxCompteTreso);
    CbxCompteAttente = new QComboBox(this);
    CbxCompteAttente->setObjectName(QStringLiteral("CbxCompteAttente"));
    CbxCompteAttente->setToolTip(QStringLiteral("Sélectionner le code comptable de contrepartie"));
    Ligne(QStringLiteral("N° de contrepartie"), CbxCompteAttente);

    // The null slot drops the earlier connections from this button's click to this window, so that
    // none of them runs beside the confirming handler.
    disconnect(BtnAnnuler, &QPushButton::clicked, this, nullptr);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmAjoutModJournal::BtnAnnulerClick);
    FrmAjoutModJournal = this;
}

TFrmAjoutModJournal::~TFrmAjoutModJournal()
{
    // Another instance may have taken the global pointer over since; it is cleared only if it
    // still names this one.
    if (FrmAjoutModJournal == this)
        FrmAjoutModJournal = nullptr;
}

// The combo is unbound before it is emptied, because clear and addItem move its current index and
// a bound combo could take that for a choice. The caller must bind it again afterwards. Each item
// shows "code - label" but carries the code alone as data.
void TFrmAjoutModJournal::RemplirComptes(QComboBox* Combo, TSQuery& Comptes)
{
    Binder->Unbind(Combo);
    Combo->clear();
    // An empty first choice leaves the journal without that account.
    Combo->addItem(QString(), QString());
    for (Comptes.First(); !Comptes.Eof(); Comptes.Next()) {
        const QString code = Comptes.FieldByName(QStringLiteral("CODE_COMPTA")).AsString();
        Combo->addItem(code + QStringLiteral(" - ") + Comptes.FieldByName(QStringLiteral("LIB_CODE_COMPTA")).AsString(), code);
    }
}

void TFrmAjoutModJournal::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    TSQuery& journal = MdJournal->TblJournal;
    // An unknown type has no button and leaves the group unchecked. setChecked does not emit
    // idClicked, so displaying the type writes nothing to the row.
    if (QAbstractButton* choisi = RgTypeJournal->button(journal.FieldByName(QStringLiteral("TYPE_JOURNAL")).AsInteger()))
        choisi->setChecked(true);
    EdJournal->setEnabled(Creation == 1);
    (Creation == 1 ? EdJournal : EdLibelle)->setFocus(Qt::OtherFocusReason);
    // Disabled at each showing, whatever the type of the row; a click on the treasury type during
    // a creation opens it.
    CbxCompteTreso->setEnabled(false);
    MdJournal->OuvrirComptes();
    RemplirComptes(CbxCompteTreso, MdJournal->QrCompteTreso);
    RemplirComptes(CbxCompteAttente, MdJournal->QrCompteAttente);
    // Bound once the items are there, so that the stored code can be matched with one. ItemData
    // makes the field receive the code, not the displayed text.
    Binder->Bind(CbxCompteTreso, QStringLiteral("COMPTE_TRESO"), TComboValue::ItemData);
    Binder->Bind(CbxCompteAttente, QStringLiteral("COMPTE_ATTENTE"), TComboValue::ItemData);
}

// A field can only be assigned in insert or edit state, hence the Edit when the row has left it.
void TFrmAjoutModJournal::RgTypeJournalClick(int Type)
{
    TSQuery& journal = MdJournal->TblJournal;
    if (journal.State() != dsInsert && journal.State() != dsEdit)
        journal.Edit();
    journal.FieldByName(QStringLiteral("TYPE_JOURNAL")).SetAsInteger(Type);
    CbxCompteTreso->setEnabled(Type == TMdJournal::TypeTresorerie && Creation == 1);
}

// A refusal leaves the window and the typed values as they are; otherwise the table goes to
// Annuler before the dialog closes.
void TFrmAjoutModJournal::BtnAnnulerClick()
{
    if (!MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    Annuler({&MdJournal->TblJournal});
    reject();
}
