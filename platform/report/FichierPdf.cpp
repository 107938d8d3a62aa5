#include "FichierPdf.h"

#include "MoteurPdf.h"

namespace {

// Qt's writer, whose bytes we do not use, writes into this and never opens it.
QIODevice& Rebut()
{
    static QFile rebut;
    return rebut;
}

} // namespace

TFichierPdf::TFichierPdf(const QString& Chemin)
    : QPdfWriter(&Rebut())
    , fichier_(std::make_unique<QFile>(Chemin))
    , sortie_(fichier_.get())
    , moteur_(std::make_unique<TMoteurPdf>())
{
}

TFichierPdf::TFichierPdf(QIODevice* Sortie)
    : QPdfWriter(&Rebut())
    , sortie_(Sortie)
    , moteur_(std::make_unique<TMoteurPdf>())
{
}

TFichierPdf::~TFichierPdf() = default;

QSizeF TFichierPdf::PagePoints() const
{
    const QSizeF mm = pageLayout().fullRect(QPageLayout::Millimeter).size();
    return {mm.width() * 72.0 / 25.4, mm.height() * 72.0 / 25.4};
}

QPaintEngine* TFichierPdf::paintEngine() const
{
    // The painter asks for the engine as it begins: the title and the paper as they stand then.
    if (!moteur_->isActive())
        moteur_->Preparer(sortie_, title(), creator(), PagePoints(), resolution());
    return moteur_.get();
}

bool TFichierPdf::newPage()
{
    return moteur_->NouvellePage(PagePoints());
}
