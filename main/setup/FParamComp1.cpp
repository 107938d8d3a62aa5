/*
 * Asks for two VAT settings that must both be chosen before the window can end normally. Each
 * click on a radio button writes straight to the settings row, which showEvent has put into edit
 * state, so Terminer has only to check that both groups have a choice and post. SaisieParamComp
 * runs the window and cancels the row when the user leaves without finishing. MdParamComp must
 * exist before the window is built and outlive it, because the click handlers keep a reference to
 * its query.
 */
#include "FParamComp1.h"

#include "FSelection.h"
#include "MParamComp.h"
#include "Messages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Builds a framed set of radio buttons and adds it to the column. The frame owns the button group,
// so the pointer returned is valid as long as the frame.
QButtonGroup* Groupe(const char* nom, const QString& titre, const QStringList& choix, QWidget* parent, QVBoxLayout* colonne)
{
    auto* cadre = new QGroupBox(titre, parent);
    cadre->setObjectName(QLatin1String(nom) + QStringLiteral("Cadre"));
    auto* v = new QVBoxLayout(cadre);
    auto* groupe = new QButtonGroup(cadre);
    groupe->setObjectName(QLatin1String(nom));
    for (int i = 0; i < choix.size(); ++i) {
        auto* r = new QRadioButton(choix[i], cadre);
        r->setObjectName(QLatin1String(nom) + QString::number(i));
        // The id is the position in choix, from 0. The click handlers translate it into stored
        // values, so reordering the choices means changing them too.
        groupe->addButton(r, i);
        v->addWidget(r);
    }
    colonne->addWidget(cadre);
    return groupe;
}

// An exclusive group refuses to uncheck its current button, so exclusivity is lifted for the time
// of the loop. setChecked doesn't emit idClicked, so the settings row isn't touched.
void Decocher(QButtonGroup* groupe)
{
    groupe->setExclusive(false);
    for (QAbstractButton* b : groupe->buttons())
        b->setChecked(false);
    groupe->setExclusive(true);
}

} // namespace

TFrmParamComp1::TFrmParamComp1(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmParamComp1"));
    setWindowTitle(QStringLiteral("Paramétrage"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(new QLabel(QStringLiteral("<b>Paramétrage complémentaire - Gestion de la TVA</b>"), this));
    auto* texte
        = new QLabel(QStringLiteral("La mise en oeuvre dans cette mise à jour du suivi comptable nécessite un complément de paramétrage."), this);
    texte->setWordWrap(true);
    colonne->addWidget(texte);
    RGApplicTVA = Groupe("RGApplicTVA", QStringLiteral("Gestion de la TVA sur les ventes *"),
        {QStringLiteral("Débits"), QStringLiteral("Encaissements")}, this, colonne);
    RGRegimeTVA = Groupe("RGRegimeTVA", QStringLiteral("Régime de TVA"),
        {QStringLiteral("Régime Simplifié d'Imposition - CA12 - Annuelle"), QStringLiteral("Régime mini réel (trimestrielle) - CA3 - Trimestrielle"),
            QStringLiteral("Régime mini réel ou Régime réel normall (mensuel) - CA3 - Mensuelle")},
        this, colonne);
    BtnSuivant = new QPushButton(QStringLiteral("Terminer"), this);
    BtnSuivant->setObjectName(QStringLiteral("BtnSuivant"));
    BtnSuivant->setToolTip(QStringLiteral("Passer à l'étape suivante"));
    colonne->addWidget(BtnSuivant, 0, Qt::AlignRight);
    connect(BtnSuivant, &QPushButton::clicked, this, &TFrmParamComp1::Terminer);
    TSQuery& g = MdParamComp->QrParamGene;
    connect(RGApplicTVA, &QButtonGroup::idClicked, this,
        [&g](int id) { g.FieldByName(QStringLiteral("GESTION_TVA")).SetAsString(QLatin1String(id == 0 ? "D" : "E")); });
    // Choices 1 and 2 both store "F" and differ only by the period, "Trimestrielle" or
    // "Mensuelle"; choice 0 stores "R". Both fields are written at each click, so the period of an
    // earlier choice is replaced too.
    connect(RGRegimeTVA, &QButtonGroup::idClicked, this, [&g](int id) {
        g.FieldByName(QStringLiteral("REGIME_TVA")).SetAsString(QLatin1String(id == 0 ? "R" : "F"));
        g.FieldByName(QStringLiteral("PERIODE_TVA"))
            .SetAsString(id == 0 ? QString(QStringLiteral(""))
                    : id == 1    ? QStringLiteral("Trimestrielle")
                                 : QStringLiteral("Mensuelle"));
    });
}

void TFrmParamComp1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ColorerBouton(BtnSuivant, 1330408, 4328);
    TSQuery& g = MdParamComp->QrParamGene;
    // Reopened to read the current settings, then put into edit before any click, since the
    // handlers write to its fields without testing the state.
    g.Close();
    g.Open();
    g.Edit();
    MdParamComp->QrPeriodeTVA.Close();
    MdParamComp->QrPeriodeTVA.Open();
    // The buttons start unchecked whatever the row contains, so the user has to make both choices
    // explicitly.
    Decocher(RGApplicTVA);
    Decocher(RGRegimeTVA);
}

void TFrmParamComp1::Terminer()
{
    // checkedId is -1 as long as nothing is chosen. Each missing choice gives its own message,
    // puts the focus on the first button of its group and keeps the window open.
    if (RGApplicTVA->checkedId() < 0) {
        MessageDlgErreur(QStringLiteral("Vous devez sélectionner le mode de gestion de la TVA, au débit ou à l'encaissement"));
        RGApplicTVA->button(0)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (RGRegimeTVA->checkedId() < 0) {
        MessageDlgErreur(QStringLiteral("Vous devez sélectionner votre régime de TVA"));
        RGRegimeTVA->button(0)->setFocus(Qt::OtherFocusReason);
        return;
    }
    MdParamComp->QrParamGene.Post();
    accept();
}

// Returns true only when the settings were posted through Terminer.
bool SaisieParamComp()
{
    const auto fiche = std::make_unique<TFrmParamComp1>();
    const bool termine = fiche->exec() == QDialog::Accepted;
    // Closing the window leaves the row in edit with the choices already clicked; cancelling drops
    // them and frees the query for its next use.
    if (!termine && MdParamComp->QrParamGene.State() == dsEdit)
        MdParamComp->QrParamGene.Cancel();
    return termine;
}
