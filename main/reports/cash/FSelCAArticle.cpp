#include "FSelCAArticle.h"

#include "FECAArticle.h"
#include "FEdition.h"
#include "DbError.h"
#include "FSelection.h"
#include "FSelectionLivre.h"
#include "MCAArticle.h"
#include "Messages.h"
#include "UClassesDates.h"
#include "UStdCom1Fiche.h"
#include "Globales.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const titresArticle[]
    = {"Sélection de la période de visualisation <B>du C.A. par article</B>", "Sélection de la période de visualisation <B>du C.A. par famille</B>",
        "Sélection de la période de visualisation <B>du C.A. par famille & sous-famille</B>",
        "Sélection de la période de visualisation <B>du C.A. par sous-famille</B>"};

} // namespace

TFrmSelCAArticle::TFrmSelCAArticle(QWidget* parent, int Groupement)
    : QDialog(parent)
    , Groupement(Groupement)
    , module_(std::make_unique<TMdCAArticle>())
{
    setObjectName(QStringLiteral("FrmSelCAArticle"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selection de la période"));
    LblTitre = new QLabel(this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->setTextFormat(Qt::RichText);
    LblTitre->setAlignment(Qt::AlignCenter);
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateFin = new TDateSaisie(ControleDate, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    BtnEnregistrer = new QPushButton(QStringLiteral("Valider"), this);
    BtnEnregistrer->setObjectName(QStringLiteral("BtnEnregistrer"));
    BtnAnnuler = new QPushButton(QStringLiteral("Annuler"), this);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    for (QPushButton* bouton : {BtnEnregistrer, BtnAnnuler})
        bouton->setAutoDefault(false);
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { BtnEnregistrerClick(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Date de début"), this), 0, 0);
    dates->addWidget(EdDateDebut, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Date de fin"), this), 1, 0);
    dates->addWidget(EdDateFin, 1, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnEnregistrer);
    boutons->addWidget(BtnAnnuler);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LblTitre);
    colonne->addLayout(dates);
    colonne->addStretch();
    colonne->addLayout(boutons);
    setFixedSize(460, 230);
}

TFrmSelCAArticle::~TFrmSelCAArticle() = default;

void TFrmSelCAArticle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CouleursBoutonsSelection(BtnEnregistrer, BtnAnnuler);
    EdDateDebut->setText(TexteDate(DebutExerciceCourant));
    EdDateFin->setText(TexteDate(FinExerciceCourant));
    LblTitre->setText(QString::fromUtf8(titresArticle[std::clamp(Groupement, 0, 3)]));
}

void TFrmSelCAArticle::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter runs the checks of "Valider" on the texts as typed: the field is not left.
        BtnEnregistrerClick();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFrmSelCAArticle::PeriodeValide(QDate& Debut, QDate& Fin)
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
    for (int i = 0; i < 2; ++i)
        try {
            dates[i] = LireDateSaisie(formats[i].first->text());
        } catch (const EConvertError&) {
            return refuser(QString::fromUtf8(formats[i].second), formats[i].first);
        }
    if (dates[1] < dates[0])
        return refuser(QStringLiteral("La date de début ne peut être postérieure à la date de fin, veuillez vérifier votre saisie"), nullptr);
    Debut = dates[0];
    Fin = dates[1];
    return true;
}

void TFrmSelCAArticle::BtnEnregistrerClick()
{
    QDate debut, fin;
    if (!PeriodeValide(debut, fin))
        return;
    const QString texteDebut = EdDateDebut->text(), texteFin = EdDateFin->text();
    ExecuterCommande([&] {
        module_->Calculer(debut, fin, Groupement);
        ImprimerAuChoix(
            [&](bool NoirEtBlanc, const auto& Sortir) {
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
