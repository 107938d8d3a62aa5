/*
 * Asks for a duplicate's date with the texts of TextesDateFact, but without the current-year check
 * that TFrmSelectionDateFact makes, so the two forms stay separate classes.
 */
#include "FSelectionDateFactDuplication.h"

#include "DialoguesDocument.h"
#include "FSelectionDateFact.h"

TFrmSelectionDateFactDuplication::TFrmSelectionDateFactDuplication(const QString& TypeDF, QWidget* parent)
    : TFrmDateDocument(QStringLiteral("FrmSelectionDateFactDuplication"), TypeDF, TextesDateFact(TypeDF), TFinDateDocument::Annulable, parent)
{
}

bool SelectDateFactDuplication(QDate& Date, const QString& Type)
{
    TFrmSelectionDateFactDuplication fiche(Type);
    return DateConfirmee(fiche, Date);
}
