/*
 * Writes each staged row into FLBDTIN through a single insert prepared in the constructor and run
 * again for every row. The twelve binds in add follow the column order of that statement, so the
 * two lists must change together.
 */
#include "exchange/StagingTable.h"

#include "data/Database.h"

namespace orv {

StagingTable::StagingTable(Database& fyDatabase)
    : m_insert(fyDatabase.handle(),
               "INSERT INTO FLBDTIN (Mes, Ccusto, Conta, Desconta, valor, Dolares, Docum, Dia, subconta, bud_type,"
               " chave_in, acc_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
{
}

void StagingTable::add(const StagedRow& r)
{
    m_insert.bind(1, r.mes);
    m_insert.bind(2, r.ccusto);
    m_insert.bind(3, r.conta);
    m_insert.bind(4, r.desconta);
    m_insert.bind(5, r.valor);
    m_insert.bind(6, r.dolares);
    m_insert.bind(7, r.docum);
    m_insert.bind(8, r.dia);
    m_insert.bind(9, r.subconta);
    m_insert.bind(10, r.budType);
    m_insert.bind(11, r.chaveIn);
    m_insert.bind(12, r.accType);
    m_insert.run();
}

} // namespace orv
