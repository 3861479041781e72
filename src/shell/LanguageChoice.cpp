/*
 * Saves the language choice by editing the System row the table opens on, or a new one when it is
 * empty.
 */
#include "shell/LanguageChoice.h"

#include "data/Database.h"
#include "data/Files.h"

namespace orv {

void storeLanguage(const QString& language)
{
    Database db = Database::openApp(languageFileName());
    Recordset rs = db.table("System");
    if (rs.eof()) {
        rs.addNew();
    } else {
        rs.edit();
    }
    rs.setValue("syslang", language);
    rs.update();
}

} // namespace orv
