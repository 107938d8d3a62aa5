/*
 * Asks in which fiscal year, and on which date, a journal entry is to be reversed, and closes with
 * acceptance only when the answer holds. The caller's function SelectionContrePassation sets
 * IdExercice, runs the dialog and copies IdExerciceCP and DateCP out. On validation the radio
 * choice is turned into a year identifier, that year is read from EXERCICES, and the date is
 * checked against it. A refused check shows its message and aborts the command, leaving the dialog
 * open for a correction.
 */
#include "FSelContrePassation.h"

#include "Abort.h"
#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "DeclarationModule.h"
#include "FSelection.h"
#include "Messages.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString colonnesExercice = QStringLiteral("SELECT ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT, PER_CALC FROM EXERCICES");

// Drops the time of day, so that the comparisons below are made on whole days.
QDate jour(const TSQuery& Exercice, const char* Colonne)
{
    return Exercice.FieldByName(QLatin1String(Colonne)).AsDateTime().date();
}

} // namespace

TFrmSelContrePassation::TFrmSelContrePassation(QWidget* parent)
    : QDialog(parent)
    , items_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("FrmSelContrePassation"));
    setWindowTitle(QStringLiteral("Sélection de l'exercice et de la date de contrepassation"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The sorted query lists all the years, to find the one that follows; the other reads the
    // single year finally chosen.
    DeclarerLecture(QrRechExercice, QStringLiteral("QrRechExercice"), colonnesExercice + QStringLiteral(" ORDER BY DT_DEB_EX"));
    DeclarerLecture(QrRechExercice2, QStringLiteral("QrRechExercice2"), colonnesExercice + QStringLiteral(" WHERE ID = :ID"));

    LblTitre = Nomme<QLabel>(this, "LblTitre");
    LblTitre->setText(QStringLiteral("Indiquez la date de contrepassation de l'écriture ainsi que l'exercice de l'écriture"));
    QFont gras = LblTitre->font();
    gras.setBold(true);
    LblTitre->setFont(gras);
    LblTitre->setWordWrap(true);

    RgExercice = Nomme<QGroupBox>(this, "RgExercice");
    // The box can take the focus itself, since Refuser sends it there when the choice of the year
    // is at fault.
    RgExercice->setFocusPolicy(Qt::StrongFocus);
    auto* colonnes = new QHBoxLayout(RgExercice);
    RbExerciceEcriture = Nomme<QRadioButton>(RgExercice, "RbExerciceEcriture");
    RbExerciceEcriture->setText(QStringLiteral("Exercice de l'écriture"));
    RbExerciceSuivant = Nomme<QRadioButton>(RgExercice, "RbExerciceSuivant");
    RbExerciceSuivant->setText(QStringLiteral("Exercice suivant"));
    // The numbers 0 and 1 are the values ItemIndex returns and BtnValiderClick tests. Neither
    // button is checked at the start, so the user has to choose.
    items_->addButton(RbExerciceEcriture, 0);
    items_->addButton(RbExerciceSuivant, 1);
    colonnes->addWidget(RbExerciceEcriture);
    colonnes->addWidget(RbExerciceSuivant);

    EdDateContrePass = new TDateSaisie(ControleDate, this);
    EdDateContrePass->setObjectName(QStringLiteral("EdDateContrePass"));
    EdDateContrePass->setMaxLength(10);
    EdDateContrePass->setToolTip(QStringLiteral("Sélectionner la date de l'écriture de contrepassation"));

    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    BtnAnnuler->setAutoDefault(false);
    BtnValider->setDefault(true);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmSelContrePassation::BtnValiderClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* champs = new QFormLayout;
    champs->addRow(new QLabel(QStringLiteral("Exercice fiscal :"), this), RgExercice);
    champs->addRow(new QLabel(QStringLiteral("Date de l'écriture :"), this), EdDateContrePass);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnAnnuler);
    boutons->addWidget(BtnValider);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblTitre);
    page->addLayout(champs);
    page->addLayout(boutons);
    // Must come after the layouts are filled, as the size hint depends on them. The width is at
    // least 480: a hint of 430 by 190 gives 480 by 190.
    setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

void TFrmSelContrePassation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CouleursBoutonsSelection(BtnValider, BtnAnnuler);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Gives 0 for the entry's own year, 1 for the following one, and -1 while no button is checked.
int TFrmSelContrePassation::ItemIndex() const
{
    return items_->checkedId();
}

// Does not return to its caller: the checks that follow a call rely on Abort leaving the whole
// command. It is therefore called inside ExecuterCommande. A null Controle leaves the focus where
// it is.
void TFrmSelContrePassation::Refuser(const QString& Message, QWidget* Controle)
{
    MessageDlgErreur(Message);
    if (Controle)
        Controle->setFocus(Qt::OtherFocusReason);
    Abort();
}

// The following year is the one starting the day after the entry's year ends, not merely the next
// in the list: for an end on 31/12/2023 it must start on 01/01/2024, and one starting on
// 02/01/2024 is not taken. Returns 0 when there is none, or when IdExercice itself is not found.
int TFrmSelContrePassation::ExerciceSuivant()
{
    QrRechExercice.Close();
    QrRechExercice.Open();
    if (!QrRechExercice.Locate(QStringLiteral("ID"), IdExercice))
        return 0;
    // Taken before the loop, because First moves the cursor off the entry's year.
    const QDate lendemain = jour(QrRechExercice, "DT_FIN_EX").addDays(1);
    for (QrRechExercice.First(); !QrRechExercice.Eof(); QrRechExercice.Next())
        if (jour(QrRechExercice, "DT_DEB_EX") == lendemain)
            return QrRechExercice.FieldByName(QStringLiteral("ID")).AsInteger();
    return 0;
}

void TFrmSelContrePassation::BtnValiderClick()
{
    // Only the accept at the end of the checks changes this result.
    setResult(QDialog::Rejected);
    ExecuterCommande([this] {
        if (ItemIndex() < 0)
            Refuser(QStringLiteral("Vous devez sélectionner l'exercice sur lequel appliquer l'écriture de contre-passation"), RgExercice);
        // The entry's own year is the target unless the second button is checked.
        int cible = IdExercice;
        if (ItemIndex() == 1) {
            cible = ExerciceSuivant();
            if (cible == 0)
                Refuser(QStringLiteral("Aucun exercice trouvé après l'exercice en cours"), RgExercice);
        }
        // A text refused on leaving the field has told why already.
        if (EdDateContrePass->Refuse()) {
            EdDateContrePass->setFocus(Qt::OtherFocusReason);
            Abort();
        }
        if (EdDateContrePass->text().trimmed().isEmpty())
            Refuser(QStringLiteral("Vous devez sélectionner la date de l'écriture de contre-passation"), EdDateContrePass);
        QDate date;
        // A text that is not a date becomes an ordinary refusal, with the conversion's own message
        // and the focus on the date field.
        try {
            date = LireDateSaisie(EdDateContrePass->text());
        } catch (const EConvertError& e) {
            Refuser(e.message(), EdDateContrePass);
        }
        // Read again at each validation, so the closed flag and the limits are those of the target
        // year, which may have changed since the last attempt.
        QrRechExercice2.Close();
        QrRechExercice2.ParamByName(QStringLiteral("ID")).SetAsInteger(cible);
        QrRechExercice2.Open();
        if (QrRechExercice2.IsEmpty())
            Refuser(QStringLiteral("Aucun exercice trouvé avec les paramètres de contrepassation de l'écriture, veuillez vérifier votre saisie"),
                nullptr);
        // A closed year keeps its entries as they were: the reversal goes to an open one.
        if (QrRechExercice2.FieldByName(QStringLiteral("EX_CLOTURE")).AsString() == QLatin1String("T"))
            Refuser(QStringLiteral("Opération interdite sur un exercice clôturé"), RgExercice);
        // Both limits belong to the year: for 01/01/2024 to 31/12/2024, 31/12/2024 is accepted and
        // 01/01/2025 refused.
        if (date < jour(QrRechExercice2, "DT_DEB_EX") || date > jour(QrRechExercice2, "DT_FIN_EX"))
            Refuser(QStringLiteral("La date de contrepassation saisie n'est pas comprise dans la période de l'exercice, veuillez vérifier votre "
                                   "saisie"),
                EdDateContrePass);
        // The results are written only once every check has passed, and before accept, since the
        // caller reads them as soon as exec returns.
        IdExerciceCP = cible;
        DateCP = date;
        accept();
    });
}

bool SelectionContrePassation(QWidget* Proprietaire, int IdExercice, int& IdExerciceCP, QDate& DateCP)
{
    TFrmSelContrePassation dialogue(Proprietaire);
    // Needed before exec: validation uses it as the default target and as the starting point of
    // ExerciceSuivant.
    dialogue.IdExercice = IdExercice;
    // On a cancel the caller's two variables keep the values they had.
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    IdExerciceCP = dialogue.IdExerciceCP;
    DateCP = dialogue.DateCP;
    return true;
}
