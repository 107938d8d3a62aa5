/*
 * Builds the what's-new notice by passing its base class a title and a text into which the current
 * program version is inserted.
 */
#include "FNews.h"

#include "UClasses.h"

TFrmNews::TFrmNews(QWidget* parent)
    : TFrmAvisDemarrage(QStringLiteral("Nouveautés de la version"),
        QStringLiteral("<b>Ombrix Zozuv-Oridurud TVA %1</b><br><br>Les nouveautés de cette version sont décrites dans le "
                       "manuel de l'application, menu Aide.")
            .arg(VersionProgramme),
        QStringLiteral("Nouveautes"), parent)
{
    setObjectName(QStringLiteral("FrmNews"));
}
