/*
 * Asks for a period and prints the turnover of articles under one of four groupings. "Valider" and
 * the Enter key share one path: PeriodeSaisie checks and reads the dates, the module computes its
 * dataset for them, and a report built on that dataset goes to the output picked in
 * ImprimerAuChoix. The grouping number, fixed at construction, selects the title, the calculation
 * and the report layout alike. The module belongs to the window, so its dataset outlives the
 * reports made from it.
 */
#include "FSelCAArticle.h"

#include "DbError.h"
#include "FECAArticle.h"
#include "FEdition.h"
#include "FSelectionLivre.h"
#include "MCAArticle.h"
#include "Messages.h"
#include "UStdCom1Fiche.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {

const char* const titresArticle[]
    = {"Sélection de la période de visualisation <B>du C.A. par article</B>", "Sélection de la période de visualisation <B>du C.A. par famille</B>",
        "Sélection de la période de visualisation <B>du C.A. par famille & sous-famille</B>",
        "Sélection de la période de visualisation <B>du C.A. par sous-famille</B>"};

} // namespace

TFrmSelCAArticle::TFrmSelCAArticle(QWidget* parent, int Groupement)
    : TFrmSelection(parent)
    , Groupement(Groupement)
    , module_(std::make_unique<TMdCAArticle>())
{
    setObjectName(QStringLiteral("FrmSelCAArticle"));
    setWindowTitle(QStringLiteral("Selection de la période"));
    BtnOui->setObjectName(QStringLiteral("BtnEnregistrer"));
    BtnNon->setObjectName(QStringLiteral("BtnAnnuler"));
}

// Defined here, where TMdCAArticle is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFrmSelCAArticle::~TFrmSelCAArticle() = default;

void TFrmSelCAArticle::showEvent(QShowEvent* event)
{
    TFrmSelection::showEvent(event);
    // The clamp keeps the index inside the four titles, so a Groupement of 7 would show title 3.
    // Only the title is bounded: the calculation receives Groupement as given.
    LblTitre->setText(QString::fromUtf8(titresArticle[std::clamp(Groupement, 0, 3)]));
}

void TFrmSelCAArticle::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter runs the checks of "Valider" on the texts as typed: the field is not left.
        BtnOuiClick();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        TFrmSelection::keyPressEvent(event);
    }
}

// Debut and Fin are written only after the last check, so a refusal leaves the caller's dates as
// they were.
bool TFrmSelCAArticle::PeriodeSaisie(QDate& Debut, QDate& Fin)
{
    const auto refuser = [](const QString& Message, QWidget* Champ) {
        MessageDlgErreur(Message);
        if (Champ != nullptr)
            Champ->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (!BornesPeriodeSaisies(EdDateDebut, EdDateFin))
        return false;
    // The formats first: two texts are compared only once both are dates.
    const std::pair<TDateSaisie*, const char*> formats[]
        = {{EdDateDebut, "Le format de la date de début doit être jj/mm/yyyy, veuillez vérifier votre saisie"},
            {EdDateFin, "Le format de la date de fin doit être jj/mm/yyyy, veuillez vérifier votre saisie"}};
    QDate dates[2];
    // The start date is read first, so when both texts are malformed the message and the focus
    // concern the start date.
    for (int i = 0; i < 2; ++i)
        try {
            dates[i] = LireDateSaisie(formats[i].first->text());
        } catch (const EConvertError&) {
            return refuser(QString::fromUtf8(formats[i].second), formats[i].first);
        }
    // Equal dates pass, which allows a period of one day. The null field means that this refusal
    // moves the focus nowhere.
    if (dates[1] < dates[0])
        return refuser(QStringLiteral("La date de début ne peut être postérieure à la date de fin, veuillez vérifier votre saisie"), nullptr);
    Debut = dates[0];
    Fin = dates[1];
    return true;
}

void TFrmSelCAArticle::BtnOuiClick()
{
    QDate debut, fin;
    if (!PeriodeSaisie(debut, fin))
        return;
    // The report shows the dates as typed, while the calculation uses the parsed ones.
    const QString texteDebut = EdDateDebut->text(), texteFin = EdDateFin->text();
    ExecuterCommande([&] {
        module_->Calculer(debut, fin, Groupement);
        ImprimerAuChoix(
            [&](bool NoirEtBlanc, const auto& Sortir) {
                // The report exists only for the length of this callback, so Sortir must be done
                // with edition.Rapport when it returns.
                TFrmECAArticle edition(module_->CdsCAArticle, Groupement, texteDebut, texteFin, NoirEtBlanc);
                Sortir(edition.Rapport);
            },
            [](TQuickRep& Rapport) { Previsualiser(Rapport); });
    });
}

void AfficherSelCAArticle(QWidget* parent, int Groupement)
{
    (new TFrmSelCAArticle(parent, Groupement))->exec();
}
