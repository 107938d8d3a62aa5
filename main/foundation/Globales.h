#pragma once
// Program-wide state of the main program.

#include <QDate>
#include <QString>

#include <array>

// Set by a start-up step that failed: the program body then ends the program.
inline bool WErreur = false;
// Set by an import or a restore that replaced the data: the program ends instead of opening its
// main window.
inline bool RelanceRequise = false;

// The current fiscal year, a row of EXERCICES: its ID (0 when none is current), DT_DEB_EX,
// DT_FIN_EX and whether EX_CLOTURE is "T". Every screen working on the current year reads them.
inline int IdExerciceCourant = 0;
inline QDate DebutExerciceCourant;
inline QDate FinExerciceCourant;
inline bool ExerciceCourantCloture = false;

// The kind of the documents of the list or entry screen that is open ("FA", "DV", "AV"...).
inline QString TypeDFCourant;

// The text of the main window's entity box ("TOUTES", the company name or an entity's), read by
// the rules that take the entity of a new document when no documents list is open.
inline QString EntitePrincipale = QStringLiteral("TOUTES");

// The dashboard is hidden (the main window shows its background page instead); the company's
// opening shows it again.
inline bool TableauBordMasque = false;

// The heights of text lines by font size that the company's opening sets, indexes 0 to 10; the
// printed document layouts read entries 3 and 5 for the height left in a band.
inline std::array<int, 11> TabHauteurs{};

// Set by the commit of every write of the program's database, in one place (the base data
// module's listener), never by a screen; cleared when a list opens. The main window refreshes its
// figures from it when the list closes.
inline bool DonneesModifiees = false;
// Set by every receipt a payment writes; cleared when a payments list opens, which then has the
// main window refresh its turnover figures when it closes.
inline bool RecetteEnregistree = false;

// The print of a sales document: the page count of its last preparation, printed as the page
// total, and the stamps the caller asks for (duplicate, first to third reminder).
inline int NombrePagesDocument = 0;
inline bool ImpDuplicata = false;
inline bool ImpRelance1 = false;
inline bool ImpRelance2 = false;
inline bool ImpRelance3 = false;
