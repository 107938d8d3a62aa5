#pragma once
// The picker of the personal-services natures and activities (table
// SAP_ACTIVITES).

#include <QString>

// Option 1 lists the activities of the nature given, any other option every
// row. On "Valider" the nature and activity of the row chosen come back with
// true; false when cancelled.
bool ChoisirCodeActiviteSAP(QString& CodeNature, QString& CodeActivite, int Option);
