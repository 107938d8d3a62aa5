#include "FAttenteExport.h"

#include "Avancement.h"
#include "FAttenteFactures.h"
#include "FMemoImport.h"
#include "FormatNombre.h"

#include <QApplication>

namespace {

const QString FormatCompteur = QStringLiteral("### ##0;### ##0;0");

} // namespace

TFenetreAttenteExport::TFenetreAttenteExport(int Total)
    : total_(Total)
    , origine_(QApplication::activeWindow())
    , fenetre_(std::make_unique<TFrmAttenteFactures>())
{
    // The step repaints through the event loop: nothing may meanwhile filter or close the list
    // whose documents are being read.
    fenetre_->setWindowModality(Qt::ApplicationModal);
    fenetre_->Progress(Total);
    fenetre_->LblAvancement->setText(FormatFloat(FormatCompteur, 0));
}

TFenetreAttenteExport::~TFenetreAttenteExport() = default;

void TFenetreAttenteExport::Avancer(int Faits)
{
    // The counters first: the step repaints the window.
    fenetre_->LblAvancement->setText(FormatFloat(FormatCompteur, Faits));
    fenetre_->LblTotal->setText(FormatFloat(FormatCompteur, total_));
    fenetre_->StepProgress(PourcentageAvancement(Faits, total_));
}

void TFenetreAttenteExport::Titrer(const QString& Titre)
{
    fenetre_->LblTitre->setText(Titre);
}

void TFenetreAttenteExport::MontrerLog(const QString& Log, const QString& Titre)
{
    FrmMemoImport = new TFrmMemoImport(qobject_cast<QWidget*>(origine_.data()), Log, Titre);
    FrmMemoImport->exec();
}
