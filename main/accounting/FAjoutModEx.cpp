/*
 * Builds the entry window of a fiscal year on the current row of MdExercice->QrExercice. The dates
 * and the default flag go through the binder, while the calculation period is a pair of radio
 * buttons kept in step by hand: a click writes its code into PER_CALC, and DataChange brings the
 * field back to the buttons through AfficherPeriode. The second window reuses the same controls
 * under another name and title, without two of the buttons and without Escape.
 */
#include "FAjoutModEx.h"

#include "FieldBinder.h"
#include "MExercice.h"
#include "SaisieDate.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The items of "Période de calcul des cotisations" and the codes they store.
const QString Codes[] = {QStringLiteral("M"), QStringLiteral("T")};

} // namespace

TFrmAjoutModEx::TFrmAjoutModEx(QWidget* parent)
    : TFrmAjoutModEx(QStringLiteral("FrmAjoutModEx"), QStringLiteral("Période"), parent)
{
}

// Both windows are built here. The state of QrExercice is read at this moment to tell a creation
// from a modification, so Append or Edit must come before the window is constructed.
TFrmAjoutModEx::TFrmAjoutModEx(const QString& Nom, const QString& Titre, QWidget* parent)
    : TSaisieReference(Nom, Titre, MdExercice, {QStringLiteral("ID")}, MdExercice->QrExercice.State() == dsInsert, parent)
{
    // The window frees itself on closing, so it must be created on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    LblNumero = new QLabel(this);
    LblNumero->setObjectName(QStringLiteral("LblNumero"));
    Binder->Bind(LblNumero, QStringLiteral("ID"));
    Ligne(QStringLiteral("Période N°"), LblNumero);

    EdDateDeb = SaisieDate("EdDateDeb", this, *Binder, "DT_DEB_EX");
    EdDateDeb->setToolTip(QStringLiteral("Sélectionner la date de début de l'exercice"));
    Ligne(QStringLiteral("Date début *"), EdDateDeb);
    EdDateFin = SaisieDate("EdDateFin", this, *Binder, "DT_FIN_EX");
    EdDateFin->setToolTip(QStringLiteral("Sélectionner la date de fin de l'exercice comptable"));
    Ligne(QStringLiteral("Date de fin *"), EdDateFin);

    CbxExeDefault = static_cast<QCheckBox*>(
        Entree(new QCheckBox(this), QStringLiteral("CbxExeDefault"), QStringLiteral("Exercice par défaut"), QStringLiteral("EX_DEFAULT"), 0,
            QStringLiteral("Cocher cette case si l'exercice doit être l'exercice par défaut (utile lorsque plusieurs exercices comptables)")));

    RGPer_Calc = new QGroupBox(QStringLiteral("Période de calcul des cotisations"), this);
    RGPer_Calc->setObjectName(QStringLiteral("RGPer_Calc"));
    RGPer_Calc->setToolTip(QStringLiteral("Sélectionner la période de calcul des charges et impots"));
    periodes_ = new QButtonGroup(this);
    auto* items = new QHBoxLayout(RGPer_Calc);
    int numero = 0;
    // Ids follow the order of Codes: "Mensuelle" gets 0 and stores M, "Trimestrielle" gets 1 and
    // stores T. Both lists must keep the same order.
    for (const QString& libelle : {QStringLiteral("Mensuelle"), QStringLiteral("Trimestrielle")}) {
        auto* radio = new QRadioButton(libelle, RGPer_Calc);
        radio->setObjectName(QStringLiteral("RGPer_Calc") + Codes[numero]);
        periodes_->addButton(radio, numero++);
        items->addWidget(radio);
    }
    Ligne(RGPer_Calc);
    // The choice is written at once, as a bound control does.
    connect(periodes_, &QButtonGroup::idClicked, this, [](int choix) {
        TSQuery& exercice = MdExercice->QrExercice;
        if (exercice.State() == dsInsert || exercice.State() == dsEdit)
            exercice.FieldByName(QStringLiteral("PER_CALC")).SetAsString(Codes[choix]);
    });
    // No loop arises from this: idClicked answers clicks, not the setChecked calls of
    // AfficherPeriode.
    connect(&MdExercice->DsExercice, &TDataSource::DataChange, this, &TFrmAjoutModEx::AfficherPeriode);
    // The row was current before the connection existed, so the first display is asked for
    // directly.
    AfficherPeriode();

    connect(BtnEnregistrer, &QPushButton::pressed, this, [] { ExerciceEnregistre = true; });
}

void TFrmAjoutModEx::AfficherPeriode()
{
    const TSQuery& exercice = MdExercice->QrExercice;
    const QString code = exercice.Active() ? exercice.FieldByName(QStringLiteral("PER_CALC")).AsString() : QString();
    // An exclusive group does not let its checked button be unchecked by code. Lifting the rule
    // for the loop lets both buttons go blank when the code is empty or neither M nor T.
    periodes_->setExclusive(false);
    for (int i = 0; i < 2; ++i)
        periodes_->button(i)->setChecked(code == Codes[i]);
    periodes_->setExclusive(true);
}

void TFrmAjoutModEx::Montrer(const QString& Controle)
{
    // The group box stands for its buttons: focus goes to the checked one, or to the first when
    // none is checked.
    if (Controle == RGPer_Calc->objectName()) {
        QAbstractButton* choisi = periodes_->checkedButton();
        FocusControle(choisi ? choisi : periodes_->button(0));
        return;
    }
    TSaisieReference::Montrer(Controle);
}

TFrmAjoutModEx2::TFrmAjoutModEx2(QWidget* parent)
    : TFrmAjoutModEx(QStringLiteral("FrmAjoutModEx2"), QStringLiteral("Nouvel exercice fiscal"), parent)
{
    BtnAnnuler->hide();
    BtnFermer->hide();
}

void TFrmAjoutModEx2::keyPressEvent(QKeyEvent* event)
{
    // Accepted here, the key never reaches the base handler, where a dialog would take it as a
    // cancel.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TFrmAjoutModEx::keyPressEvent(event);
}
