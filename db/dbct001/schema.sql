-- Company database: contracts and their notes, vendors, audit-flag captions, yearly history
-- and the account-mask definition of one company.

-- One contract of a working cost center and account with one vendor.
CREATE TABLE Contracts (
  ctcompany TEXT,
  ctcostcenter TEXT,
  ctaccount TEXT,
  ctvendor TEXT,
  Ctcontractno TEXT,
  ctamountContracted CURRENCY,
  ctamountrevised CURRENCY,
  ctCostcentershare REAL,
  cttitle TEXT,
  ctdescription TEXT,
  ctFirstMoPay TEXT,
  ctpaymentmode TEXT,
  ctproject TEXT,
  ctecoindex TEXT,
  ctduration TEXT,
  ctdatestarts TEXT,
  ctdateexpires TEXT,
  ctdatecancelled TEXT,
  ctrenewflag TEXT,
  ctshareflag TEXT,
  ctincurrentfy TEXT,
  ctinrevisedfy TEXT,
  ctinnextfy TEXT,
  ctnotes TEXT,
  ctsubject TEXT,
  ctnotesCount INTEGER,
  cttype TEXT,
  ctnoticeflag TEXT,
  ctnoticeperiod TEXT,
  ctnotice TEXT,
  ctnoticeClause TEXT,
  ctcorrectioncycle TEXT,
  ctcorrectionPerc REAL,
  ctCorrectionClause TEXT,
  ctdatecorrection TEXT,
  ctdateincluded TEXT,
  ctlastupdate TEXT,
  ctaud01 TEXT,
  ctaud02 TEXT,
  ctaud03 TEXT,
  ctaud04 TEXT,
  ctaud05 TEXT,
  ctaud06 TEXT,
  ctaud07 TEXT,
  ctaud08 TEXT,
  ctaud09 TEXT,
  ctaud10 TEXT,
  ctaud11 TEXT,
  ctaud12 TEXT,
  PRIMARY KEY (ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno)
);

-- One dated note (time stamp yyyymmddhhmmss) on a contract.
CREATE TABLE CTnotes (
  ctcompany TEXT,
  ctcostcenter TEXT,
  ctaccount TEXT,
  ctvendor TEXT,
  Ctcontractno TEXT,
  ctdate TEXT,
  cttexto TEXT,
  PRIMARY KEY (ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno, ctdate)
);

-- One vendor; "000001" is built in.
CREATE TABLE vendors (
  VdID TEXT,
  vdname TEXT,
  vdphone TEXT,
  vdfax TEXT,
  Vdadd1 TEXT,
  vdadd2 TEXT,
  vdcity TEXT,
  vdstate TEXT,
  vdcountry TEXT,
  vdZip TEXT,
  vdcontact TEXT,
  vdJobtitle TEXT,
  vdemail TEXT,
  PRIMARY KEY (VdID)
);

-- Captions of the twelve audit flags of a company, read in stored order "01".."12".
CREATE TABLE auditflags (
  AudCo TEXT,
  Audseq TEXT,
  Auddesc TEXT
);

-- Yearly actual and budget of one account under one cost center in one closed year.
CREATE TABLE history (
  hstcompany TEXT,
  hstccenterno TEXT,
  hstaccnumber TEXT,
  hstvendornumber TEXT,
  HSTfiscalyear TEXT,
  hstactual CURRENCY,
  hstbudget CURRENCY,
  PRIMARY KEY (hstcompany, hstccenterno, hstaccnumber, hstvendornumber, HSTfiscalyear)
);

-- Account-mask definition, nine rows in stored order: row 0 the switch, rows 1..8 the segments.
CREATE TABLE maskdef (
  maskseq INTEGER,
  maskuse INTEGER,
  maskstart INTEGER,
  masksize INTEGER,
  maskfiller INTEGER
);
