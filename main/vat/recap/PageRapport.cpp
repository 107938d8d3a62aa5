/*
 * Lays out report lines in a scrolling grid and turns left clicks on amounts into calls of Clic.
 * Ligne or Titre moves rang_ to a new row, which Montant and Placer then fill, so they must come
 * after it. A clickable amount carries its field name as a property, which eventFilter reads back.
 */
#include "PageRapport.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {

const char* const ProprieteChamp = "champRapport";

void Gras(QWidget* Controle)
{
    QFont police = Controle->font();
    police.setBold(true);
    Controle->setFont(police);
}

} // namespace

TPageRapport::TPageRapport(QWidget* parent, std::function<void(const QString& Champ)> Clic)
    : QScrollArea(parent)
    , corps_(new QWidget(this))
    , grille_(new QGridLayout(corps_))
    , clic_(std::move(Clic))
{
    setObjectName(QStringLiteral("ScbRapport"));
    setWidgetResizable(true);
    setWidget(corps_);
    grille_->setColumnStretch(0, 4);
    grille_->setColumnStretch(1, 1);
}

void TPageRapport::Ligne(const QString& Libelle, bool Gras_)
{
    ++rang_;
    auto* libelle = new QLabel(Libelle, corps_);
    // The long captions wrap rather than push the amounts out of a small screen.
    libelle->setWordWrap(true);
    if (Gras_)
        Gras(libelle);
    auto* points = new QLabel(QString(400, QLatin1Char('.')), corps_);
    // Ignoring the size hint lets the column cut the 400 dots short instead of being stretched by
    // them.
    points->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grille_->addWidget(libelle, rang_, 0);
    grille_->addWidget(points, rang_, 1);
}

void TPageRapport::Titre(const QString& Texte)
{
    ++rang_;
    auto* titre = new QLabel(Texte, corps_);
    titre->setWordWrap(true);
    Gras(titre);
    grille_->addWidget(titre, rang_, 0, 1, 2);
}

QLabel* TPageRapport::Montant(int Colonne, const QString& Nom, const QString& Champ, bool Gras_, bool Cliquable)
{
    auto* montant = new QLabel(corps_);
    montant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    montant->setStyleSheet(QStringLiteral("color: rgb(11, 65, 109);"));
    if (Gras_)
        Gras(montant);
    if (Cliquable) {
        montant->setCursor(Qt::PointingHandCursor);
        montant->setProperty(ProprieteChamp, Champ);
        montant->installEventFilter(this);
    }
    montant->setObjectName(Nom);
    Placer(Colonne, montant);
    return montant;
}

void TPageRapport::Placer(int Colonne, QWidget* Controle)
{
    Controle->setMinimumWidth(110);
    // Grid columns 0 and 1 hold the caption and the dots, so amount column 0 is grid column 2.
    grille_->addWidget(Controle, rang_, 2 + Colonne);
}

bool TPageRapport::eventFilter(QObject* Objet, QEvent* Evenement)
{
    if (Evenement->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(Evenement)->button() == Qt::LeftButton) {
        const QString champ = Objet->property(ProprieteChamp).toString();
        // A widget without the property gives an empty name, and its event goes on to the scroll
        // area's own filter.
        if (!champ.isEmpty()) {
            clic_(champ);
            return true;
        }
    }
    return QScrollArea::eventFilter(Objet, Evenement);
}
