/*
 * Builds the options dialog of the sales journal and moves three values between its fields and the
 * options dataset of the module. The constructor creates the widgets, then fills them from the
 * dataset that OuvrirOptions opens; saving writes into that same dataset and asks the module to
 * store it, so the constructor must have run its loading step first. Cancelling drops the pending
 * changes instead. The module is held by reference and has to outlive the dialog.
 */
#include "FJournalVentesOpt.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "MJournalVentes.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmJournalVentesOpt::TFrmJournalVentesOpt(TMdJournalVentes& Module, QWidget* parent)
    : QDialog(parent)
    , module_(Module)
{
    setObjectName(QStringLiteral("FrmJournalVentesOpt"));
    setWindowTitle(QStringLiteral("Options pour la génération du journal de vente"));

    EdCodeJournal = new QLineEdit(this);
    EdCodeJournal->setObjectName(QStringLiteral("EdCodeJournal"));
    EdCodeJournal->setToolTip(QStringLiteral("Saisir le code journal demandé par votre comptable pour son intégration"));
    EdCodeJournal->setMaxLength(2);
    // Qt emits textEdited for typing but not for setText, so the call below does not trigger this
    // handler again. setText sends the cursor to the end, hence the saved position: "a" typed
    // before "C" gives "aC" with the cursor at 1, then "AC" with the cursor still at 1.
    connect(EdCodeJournal, &QLineEdit::textEdited, this, [this](const QString& Texte) {
        const int position = EdCodeJournal->cursorPosition();
        EdCodeJournal->setText(Texte.toUpper());
        EdCodeJournal->setCursorPosition(position);
    });
    EdFormatDate = new QComboBox(this);
    EdFormatDate->setObjectName(QStringLiteral("EdFormatDate"));
    EdFormatDate->setToolTip(QStringLiteral("Sélectionner le format de date du journal des ventes demandé par votre comptable"));
    EdNbCarCpt = new QLineEdit(this);
    EdNbCarCpt->setObjectName(QStringLiteral("EdNbCarCpt"));
    EdNbCarCpt->setToolTip(QStringLiteral("Saisir le nombre de caractères des comptes comptables"));
    EdNbCarCpt->setMaxLength(2);
    EdNbCarCpt->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), EdNbCarCpt));
    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);

    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Code journal Vente"), EdCodeJournal);
    champs->addRow(QStringLiteral("Format des dates"), EdFormatDate);
    champs->addRow(QStringLiteral("Nombre de caractères des comptes "), EdNbCarCpt);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnEnregistrer);
    boutons->addWidget(BtnAnnuler);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addLayout(boutons);
    resize(480, 200);

    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmJournalVentesOpt::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmJournalVentesOpt::BtnAnnulerClick);

    // The formats go in before the row is read, since findText can only select a pattern already
    // listed; it gives -1, and so no selection, for another one. Without a row the code and length
    // stay blank.
    ExecuterCommande([this] {
        EdFormatDate->addItems(module_.FormatsDate());
        module_.OuvrirOptions();
        const TSQuery& options = module_.QrOptions;
        if (options.IsEmpty())
            return;
        const QString code = options.FieldByName(QStringLiteral("CODE_JOURNAL")).AsString();
        // An existing row with an empty code shows 70, and that text is what a later save stores.
        EdCodeJournal->setText(code.isEmpty() ? QStringLiteral("70") : code);
        EdFormatDate->setCurrentIndex(EdFormatDate->findText(options.FieldByName(QStringLiteral("FORMAT_DATE")).AsString()));
        EdNbCarCpt->setText(options.FieldByName(QStringLiteral("NB_CAR_CPT")).AsString());
    });
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TFrmJournalVentesOpt::BtnEnregistrerClick()
{
    // The dialog closes only when ExecuterCommande returns true; otherwise it stays open with the
    // fields as typed.
    const bool fait = ExecuterCommande([this] {
        TSQuery& options = module_.QrOptions;
        if (options.IsEmpty())
            options.Append();
        else
            options.Edit();
        options.FieldByName(QStringLiteral("CODE_JOURNAL")).SetAsString(EdCodeJournal->text().trimmed());
        options.FieldByName(QStringLiteral("FORMAT_DATE")).SetAsString(EdFormatDate->currentText());
        // toInt would turn an empty text into 0, so an empty field clears the column instead. "08"
        // is stored as 8.
        if (EdNbCarCpt->text().isEmpty())
            options.FieldByName(QStringLiteral("NB_CAR_CPT")).Clear();
        else
            options.FieldByName(QStringLiteral("NB_CAR_CPT")).SetAsInteger(EdNbCarCpt->text().toInt());
        module_.EnregistrerOptions();
    });
    if (fait)
        accept();
}

void TFrmJournalVentesOpt::BtnAnnulerClick()
{
    if (!AnnulationConfirmee())
        return;
    // The fields reach the dataset only in BtnEnregistrerClick, so a change this dialog left
    // pending comes from a save that did not go through.
    module_.QrOptions.CancelUpdates();
    reject();
}
