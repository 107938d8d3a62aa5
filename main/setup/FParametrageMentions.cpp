// The legal-mention pages of the settings window: the rich texts printed at the foot of quotes,
// invoices and orders, with the quote validity and the order delivery delay.
#include "FParametrage.h"

#include "Controles.h"
#include "EditeurMentions.h"
#include "FieldBinder.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

// Shared by the mention pages. A null Delai means a page without a number of days, and Libelle and
// ColonneDelai are then not read. Inside this method the parameter Libelle hides the member
// function of that name, so the labels are made directly with QLabel.
void TFrmParametrage::ConstruireMentions(QWidget* Page, const char* Editeur, const char* Colonne, const char* Police, const char* Taille,
    const char* Delai, const char* Libelle, const char* ColonneDelai)
{
    auto* colonne = new QVBoxLayout(Page);
    if (Delai != nullptr) {
        auto* ligne = new QHBoxLayout;
        QLineEdit* jours = Saisie(Delai, Page);
        jours->setValidator(new QIntValidator(0, 9999, jours));
        jours->setMaximumWidth(80);
        prefixe_->Bind(jours, QLatin1String(ColonneDelai));
        ligne->addWidget(new QLabel(QString::fromUtf8(Libelle), Page));
        ligne->addWidget(jours);
        ligne->addWidget(new QLabel(QStringLiteral("jours"), Page));
        ligne->addStretch();
        colonne->addLayout(ligne);
    }
    auto* mentions = new TEditeurMentions(QLatin1String(Editeur), Page);
    mentions->Police->setObjectName(QLatin1String(Police));
    mentions->Taille->setObjectName(QLatin1String(Taille));
    // The binding is to the inner text edit, not to the composite widget around it.
    prefixe_->Bind(mentions->Editeur, QLatin1String(Colonne));
    colonne->addWidget(mentions, 1);
}

int TFrmParametrage::HauteurDocument(const QString& Editeur) const
{
    // The composite is searched for under the name of its editor followed by "Mentions". An
    // unknown name gives a height of 0 instead of an error.
    if (const auto* e = findChild<TEditeurMentions*>(Editeur + QStringLiteral("Mentions")))
        return e->HauteurDocument();
    return 0;
}
