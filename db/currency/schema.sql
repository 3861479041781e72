-- Currency database: currencies, daily and monthly average exchange rates (US dollars per unit),
-- economic indexes and their monthly rates with the accumulated rates derived from them.

-- One row per currency; "001" is the US dollar, the reference of every rate.
CREATE TABLE currency (
  CurrencyID TEXT,
  CurrencyName TEXT,
  CurrencyCountry TEXT,
  CurrrencySymbol TEXT,
  CurrencyAbreviation TEXT,
  PRIMARY KEY (CurrencyID)
);

-- One rate per currency and day: value of one unit in US dollars.
CREATE TABLE currencyrate (
  CurrencyId TEXT,
  CurrencyYear TEXT,
  CurrencyMonth TEXT,
  CurrencyDay TEXT,
  ExchangeRate REAL
);
CREATE UNIQUE INDEX currencyid ON currencyrate (CurrencyId, CurrencyYear, CurrencyMonth, CurrencyDay);

-- Mean of the daily rates of one currency and month, and how many days had a rate.
-- Its index "currencyid" is stored as curraverages_currencyid: index names are unique per file.
CREATE TABLE curraverages (
  CurrencyId TEXT,
  CurrencyYear TEXT,
  CurrencyMo TEXT,
  AvgExchRate REAL,
  daysnegotiated INTEGER
);
CREATE UNIQUE INDEX curraverages_currencyid ON curraverages (CurrencyId, CurrencyYear, CurrencyMo);

-- One row per economic index; "000" stands for no index.
CREATE TABLE ecoindex (
  indiceID TEXT,
  indiceName TEXT,
  indicedesc TEXT,
  PRIMARY KEY (indiceID)
);

-- Monthly rate of an index in percent (indicerate01) and the compounded change over the
-- 2 to 12 months ending with the row's month (indicerate02..indicerate12).
CREATE TABLE ecorates (
  indiceid TEXT,
  indiceyear TEXT,
  indicemonth TEXT,
  indicerate01 REAL,
  indicerate02 REAL,
  indicerate03 REAL,
  indicerate04 REAL,
  indicerate05 REAL,
  indicerate06 REAL,
  indicerate07 REAL,
  indicerate08 REAL,
  indicerate09 REAL,
  indicerate10 REAL,
  indicerate11 REAL,
  indicerate12 REAL,
  PRIMARY KEY (indiceid, indiceyear, indicemonth)
);

-- Snapshot of ecorates taken before the accumulated rates are recomputed.
CREATE TABLE ecoratesbkp (
  indiceid TEXT,
  indiceyear TEXT,
  indicemonth TEXT,
  indicerate01 REAL,
  indicerate02 REAL,
  indicerate03 REAL,
  indicerate04 REAL,
  indicerate05 REAL,
  indicerate06 REAL,
  indicerate07 REAL,
  indicerate08 REAL,
  indicerate09 REAL,
  indicerate10 REAL,
  indicerate11 REAL,
  indicerate12 REAL,
  PRIMARY KEY (indiceid, indiceyear, indicemonth)
);
