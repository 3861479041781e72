#!/usr/bin/env python3
"""Writes the rows of the tutorial company 001 and its fiscal year 1992 (status A).

Run from anywhere:  python3 db/tools/make_tutorial.py
The output is deterministic; commit it (the build runs only the .sql files and copies db/files).

Files written:
- db/company/data.sql      the company row 001 and its fiscal-year row 1992 A;
- db/f0011992a/data.sql    the organisation, rules, accounts, vouchers, payroll, subjects and
                           the other tables of the year file F0011992A.mdb;
- db/dbct001/data.sql      vendors, contracts and their notes, audit flags, history of 1990 and
                           1991 and the mask definition of DBCT001.mdb;
- db/files/MOV001-199204.txt  movement file of April 1992 (tab separated, CR LF);
- db/files/PAY001-1992.txt    payroll file of the year (tab separated, CR LF);
- db/files/F001CC.TXT         cost-center list with four new working centers (tab separated, CR LF).

How the amounts are made (all exact, in ten-thousandths of a dollar):
- January to March 1992 are processed; the actual months are the sums of the vouchers.
- The budget months are what the budget rules give for a year generated with every month option
  at "calculate": history rules take the past-years average of 1990 and 1991 (each year's actual
  divided by 12 and rounded to cents) times the rule's factor; salary rules take the payroll of
  the center (the salary account) and shares of it, bonus percentages and the vacation plan;
  contract rules the payment projection of their contracts; subject rules the schedule of the
  subject group; instance rules the rule constant times the instance totals; based-on-account
  rules the base account's budget times the factor. Amounts are rounded half to even wherever a
  product or quotient becomes an amount.
- Roll-up tables (summary, virtual, corporate, cost-center totals, mask, group totals, what-if)
  are left empty: the first import, generation or cost-center editor close rebuilds them.
"""

import os
import random
from decimal import Decimal, ROUND_HALF_EVEN

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

COMPANY = "001"
YEAR = 1992
CENTER_SIZE = 3
MAIN = "000"
NONE_LINK = "000"
BLANK_LINK = "   "          # what the cost-center editor writes into the link columns of M, S, V rows
MONTHS_PROCESSED = 3        # January to March
SALARY_ACCOUNT = "5110"
BONUS1, BONUS2 = "5120", "5130"
MONTH_NAMES = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"]

# ---------------------------------------------------------------------------------------------
# Amounts: ints in ten-thousandths of a dollar.

UNIT = 10000


def money(text):
    """'1234.56' -> raw ten-thousandths."""
    return int((Decimal(text) * UNIT).to_integral_value(ROUND_HALF_EVEN))


def to_raw(value):
    """A Decimal amount in dollars -> raw, rounded half to even at four decimals."""
    return int((Decimal(value) * UNIT).to_integral_value(ROUND_HALF_EVEN))


def round_cents(raw):
    """Round a raw amount to whole cents, half to even."""
    return int((Decimal(raw) / 100).to_integral_value(ROUND_HALF_EVEN)) * 100


def dollars(raw):
    return Decimal(raw) / UNIT


def plain(raw, places=2):
    """Raw amount as plain text with a point and the given decimals."""
    q = Decimal(1).scaleb(-places)
    return str((Decimal(raw) / UNIT).quantize(q, ROUND_HALF_EVEN))


def factor_of(constant):
    """Factor of a rule constant c: c > 0 gives 1 + c/100, -100 < c < 0 gives (c + 100)/100."""
    c = Decimal(str(constant))
    if c == 0:
        return Decimal(1)
    if c > 0:
        return c / 100 + 1
    if c > -100:
        return (c + 100) / 100
    return Decimal(0)


# ---------------------------------------------------------------------------------------------
# Organisation.

CENTERS = [
    # number, name, type, summary link, virtual link
    (MAIN, "Tutorial Company", "M", None, None),
    ("100", "Sales", "W", "800", "900"),
    ("110", "Customer Service", "W", "800", "900"),
    ("200", "Production", "W", "850", NONE_LINK),
    ("210", "Maintenance", "W", "850", "900"),
    ("300", "Finance", "W", NONE_LINK, NONE_LINK),
    ("310", "Human Resources", "W", NONE_LINK, NONE_LINK),
    ("800", "Commercial", "S", None, None),
    ("850", "Operations", "S", None, None),
    ("900", "Customer Facing", "V", None, None),
]
WORKING = [c[0] for c in CENTERS if c[2] == "W"]
CENTER_NAME = {c[0]: c[1] for c in CENTERS}
SUMMARY_OF = {c[0]: c[3] for c in CENTERS if c[2] == "W"}
VIRTUAL_OF = {c[0]: c[4] for c in CENTERS if c[2] == "W"}

ACCOUNT_NAMES = {
    "4110": "Product sales",
    "4120": "Consulting fees",
    "4130": "Maintenance contracts",
    "4140": "Staff recharges",
    "4150": "Training revenue",
    "4160": "Spare parts sales",
    "4170": "Interest income",
    "5110": "Salaries",
    "5120": "Holiday bonus",
    "5130": "Sales commissions",
    "5140": "Social charges",
    "5150": "Vacation cover",
    "5210": "Office rent",
    "5220": "Equipment maintenance",
    "5310": "Travel",
    "5320": "Telephone",
    "5330": "Office supplies",
    "5340": "Training courses",
    "5350": "Courier services",
    "5360": "Utilities",
    "5380": "Mobile phones",
    "5410": "Professional fees",
    "5910": "Computer equipment",
    "5920": "Office furniture",
    "5930": "Leased vehicles",
    "5940": "Capitalised labour",
    "5950": "Tooling",
    "5960": "Installation costs",
}

# Counterpart accounts of the movement file: they carry neither the expense code 5 nor the
# revenue code 4, so the import stages only the budget side of a movement.
COUNTERPART = {"E": ("2110", "Accounts payable"), "C": ("2110", "Accounts payable"),
               "R": ("1120", "Accounts receivable")}
SALARY_COUNTERPART = ("1010", "Bank")

# Corporate groups: 001-003 built in; the others carry an account, as the editor's list fills them.
CORP_GROUPS = [
    ("001", " ", "Expenses", "E"),
    ("002", " ", "Revenues", "R"),
    ("003", " ", "Capital", "C"),
    ("004", "5110", "Personnel costs", "E"),
    ("005", "5210", "Facilities", "E"),
    ("006", "4110", "Sales revenue", "R"),
    ("007", "5910", "Equipment investments", "C"),
]
PERS_GROUPS = [
    ("001", "Expenses", "E"),
    ("002", "Revenues", "R"),
    ("003", "Capital", "C"),
    ("004", "Controllable costs", "E"),
    ("005", "Travel and communication", "E"),
    ("006", "Service revenues", "R"),
]
CORP_OF = {"5110": "004", "5120": "004", "5130": "004", "5140": "004", "5150": "004",
           "5210": "005", "5220": "005", "5360": "005",
           "4110": "006", "4160": "006",
           "5910": "007", "5920": "007", "5950": "007", "5960": "007"}
PERS_OF = {"5310": "005", "5320": "005", "5350": "005", "5380": "005",
           "5330": "004", "5340": "004", "5410": "004",
           "4120": "006", "4130": "006", "4150": "006"}
DEFAULT_GROUP = {"E": "001", "R": "002", "C": "003"}


class Rule:
    def __init__(self, account, flag, mode, constant=0, base=" ", subject="0000000", vacation=False):
        self.account = account
        self.flag = flag
        self.mode = mode
        self.constant = constant
        self.base = base
        self.subject = subject
        self.vacation = vacation

    @property
    def corp(self):
        return CORP_OF.get(self.account, DEFAULT_GROUP[self.mode])

    @property
    def pers(self):
        return PERS_OF.get(self.account, DEFAULT_GROUP[self.mode])


def salary_block(*extra):
    rules = [Rule("5110", "S", "E"), Rule("5120", "S", "E"), Rule("5140", "S", "E", 28)]
    return rules + list(extra)


# Budget rules of every working center, in account order.
RULES = {
    "100": [
        Rule("4110", "H", "R", 5),
        Rule("4120", "K", "R", subject="0001001"),
        Rule("4160", "B", "R", -80, base="4110"),
        *salary_block(Rule("5130", "S", "E")),
        Rule("5210", "C", "E"),
        Rule("5310", "H", "E", 5),
        Rule("5320", "H", "E"),
        Rule("5330", "H", "E", -10),
        Rule("5340", "K", "E", subject="0006001"),
        Rule("5350", "I", "E", 12.5, subject="0005001"),
        Rule("5360", "B", "E", -70, base="5210"),
        Rule("5910", "H", "C"),
    ],
    "110": [
        Rule("4130", "C", "R"),
        Rule("4140", "S", "R", 15),
        Rule("4150", "I", "R", 180, subject="0005004"),
        *salary_block(Rule("5130", "S", "E"), Rule("5150", "S", "E", 100, vacation=True)),
        Rule("5310", "H", "E"),
        Rule("5320", "H", "E"),
        Rule("5330", "H", "E"),
        Rule("5350", "I", "E", 12.5, subject="0005002"),
        Rule("5380", "H", "E", -50, base="5320"),
    ],
    "200": [
        *salary_block(Rule("5150", "S", "E", 100, vacation=True)),
        Rule("5220", "C", "E"),
        Rule("5310", "H", "E"),
        Rule("5330", "H", "E"),
        Rule("5360", "H", "E", 3),
        Rule("5910", "H", "C"),
        Rule("5930", "C", "C"),
        Rule("5940", "S", "C", 10),
        Rule("5950", "I", "C", 450, subject="0005005"),
        Rule("5960", "B", "C", -85, base="5910"),
    ],
    "210": [
        *salary_block(),
        Rule("5220", "C", "E"),
        Rule("5310", "H", "E"),
        Rule("5320", "H", "E"),
        Rule("5330", "H", "E"),
        Rule("5350", "I", "E", 14, subject="0005003"),
        Rule("5380", "H", "E", -50, base="5320"),
        Rule("5910", "H", "C"),
    ],
    "300": [
        Rule("4170", "H", "R"),
        *salary_block(),
        Rule("5210", "C", "E"),
        Rule("5310", "H", "E"),
        Rule("5320", "H", "E"),
        Rule("5330", "H", "E"),
        Rule("5360", "B", "E", -70, base="5210"),
        Rule("5410", "H", "E", subject="0002001"),
        Rule("5910", "H", "C"),
        Rule("5920", "K", "C", subject="0004001"),
    ],
    "310": [
        *salary_block(),
        Rule("5210", "C", "E"),
        Rule("5220", "C", "E"),
        Rule("5310", "H", "E"),
        Rule("5320", "H", "E"),
        Rule("5330", "H", "E"),
        Rule("5340", "K", "E", subject="0003001"),
        Rule("5360", "B", "E", -70, base="5210"),
    ],
}
for _c in RULES:
    RULES[_c].sort(key=lambda r: r.account)

# Yearly actual of 1991 and 1990 of every history-based account (dollars).
HISTORY_ACTUALS = {
    ("100", "4110"): ("1380000.00", "1290000.00"),
    ("100", "5310"): ("42600.00", "39900.00"),
    ("100", "5320"): ("9840.00", "9420.00"),
    ("100", "5330"): ("7800.00", "8100.00"),
    ("100", "5910"): ("21000.00", "15600.00"),
    ("110", "5310"): ("12400.00", "11800.00"),
    ("110", "5320"): ("7560.00", "7200.00"),
    ("110", "5330"): ("4300.00", "4150.00"),
    ("200", "5310"): ("8900.00", "9300.00"),
    ("200", "5330"): ("6200.00", "5900.00"),
    ("200", "5360"): ("54000.00", "51600.00"),
    ("200", "5910"): ("18000.00", "24000.00"),
    ("210", "5310"): ("6100.00", "5700.00"),
    ("210", "5320"): ("3960.00", "3840.00"),
    ("210", "5330"): ("3100.00", "2950.00"),
    ("210", "5910"): ("7200.00", "6000.00"),
    ("300", "4170"): ("14400.00", "12600.00"),
    ("300", "5310"): ("9600.00", "9100.00"),
    ("300", "5320"): ("4800.00", "4560.00"),
    ("300", "5330"): ("5400.00", "5050.00"),
    ("300", "5410"): ("24000.00", "22800.00"),
    ("300", "5910"): ("9600.00", "8400.00"),
    ("310", "5310"): ("5200.00", "4900.00"),
    ("310", "5320"): ("3000.00", "2880.00"),
    ("310", "5330"): ("3600.00", "3300.00"),
}
HISTORY_YEARS = (1991, 1990)

# ---------------------------------------------------------------------------------------------
# Payroll: center, id, name, salary, type, increase %, increase month, vacation month, first and
# last paid month.

PAYROLL = [
    ("100", "E1001", "Anna Lindqvist", "4200.00", "M", 3.5, "07", "08", "01", "12"),
    ("100", "E1002", "Brian Okafor", "3600.00", "M", 3.5, "07", "07", "01", "12"),
    ("100", "E1003", "Carla Mendes", "3350.00", "M", 3.5, "07", "12", "01", "12"),
    ("100", "E1004", "David Hartmann", "2900.00", "M", 0, "01", "08", "01", "12"),
    ("100", "E1005", "Elena Rossi", "2750.00", "M", 0, "01", "00", "05", "12"),
    ("110", "E1101", "Farid Haddad", "3100.00", "M", 3.0, "07", "07", "01", "12"),
    ("110", "E1102", "Grace Liu", "2800.00", "M", 3.0, "07", "08", "01", "12"),
    ("110", "E1103", "Hugo Laurent", "2650.00", "M", 0, "01", "08", "01", "12"),
    ("110", "E1104", "Ines Barros", "2650.00", "M", 0, "01", "12", "01", "09"),
    ("200", "E2001", "Jonas Berg", "3800.00", "M", 4.0, "04", "07", "01", "12"),
    ("200", "E2002", "Kofi Mensah", "3100.00", "M", 4.0, "04", "07", "01", "12"),
    ("200", "E2003", "Lena Vogel", "2950.00", "M", 4.0, "04", "08", "01", "12"),
    ("200", "E2004", "Marco Bianchi", "2950.00", "M", 4.0, "04", "08", "01", "12"),
    ("200", "E2005", "Nadia Petrova", "2700.00", "M", 0, "01", "08", "01", "12"),
    ("200", "E2006", "Oscar Nilsen", "2700.00", "M", 0, "01", "12", "01", "12"),
    ("200", "E2007", "Priya Raman", "2600.00", "M", 0, "01", "07", "01", "12"),
    ("200", "E2008", "Quentin Moreau", "2600.00", "M", 0, "01", "02", "01", "12"),
    ("210", "E2101", "Rafael Ortiz", "3300.00", "M", 3.5, "07", "07", "01", "12"),
    ("210", "E2102", "Sara Holm", "2900.00", "M", 0, "01", "08", "01", "12"),
    ("210", "E2103", "Tomas Novak", "2750.00", "M", 0, "01", "01", "01", "12"),
    ("300", "E3001", "Ursula Klein", "96000.00", "A", 3.0, "07", "08", "01", "12"),
    ("300", "E3002", "Victor Santos", "4100.00", "M", 3.0, "07", "07", "01", "12"),
    ("300", "E3003", "Wendy Clarke", "3400.00", "M", 0, "01", "12", "01", "12"),
    ("310", "E3101", "Xavier Dubois", "4300.00", "M", 3.0, "07", "08", "01", "12"),
    ("310", "E3102", "Yuki Tanaka", "3200.00", "M", 0, "01", "07", "01", "12"),
]

# Bonus percentages of the salary, January to December.
BONUS = [
    ("b1", BONUS1, [0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 50]),
    ("b2", BONUS2, [0, 0, 10, 0, 0, 10, 0, 0, 10, 0, 0, 10]),
]
# Salary review row "m1" (percent taking effect per month) and the pay-weeks row.
MERIT = [
    ("m1", [0, 0, 0, 0, 0, 0, 3.0, 0, 0, 0, 0, 0]),
    ("m2", [1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2]),
]

# ---------------------------------------------------------------------------------------------
# Subjects: id, name, long description, instances, usage, value, cycle, start month, start
# year, end month, end year, renew, descriptions of instances / usage / value,
# seasonal percentages {factor: {month: percent}}.

SUBJECTS = [
    dict(id="0000000", name="No subject", long="Stands for no subject", inst=0, usage=0, value="0",
         freq="00", start="01", year="1992", mend="12", yend="1992", renew="0",
         dinst=" ", dusage=" ", dvalue=" "),
    dict(id="0001001", name="Consulting days - standard", long="Billable days of the two standard consultants",
         inst=2, usage=15, value="650.00", freq="00", start="01", year="1992", mend="12", yend="1992",
         renew="0", dinst="Consultants", dusage="Days per month", dvalue="Daily rate",
         seasonal={"usa": {8: -50, 12: -40}}),
    dict(id="0001002", name="Consulting days - senior", long="Billable days of the senior consultant",
         inst=1, usage=8, value="950.00", freq="00", start="01", year="1992", mend="12", yend="1992",
         renew="0", dinst="Consultants", dusage="Days per month", dvalue="Daily rate",
         seasonal={"usa": {8: -50}}),
    dict(id="0002001", name="Annual audit", long="Statutory audit of the accounts",
         inst=1, usage=1, value="18000.00", freq="11", start="03", year="1992", mend="03", yend="1993",
         renew="0", dinst="Audit", dusage="Times", dvalue="Fee"),
    dict(id="0002002", name="Quarterly tax review", long="Tax adviser's review of each quarter",
         inst=1, usage=1, value="2500.00", freq="02", start="12", year="1991", mend="12", yend="1993",
         renew="0", dinst="Review", dusage="Times", dvalue="Fee"),
    dict(id="0003001", name="External courses", long="Courses of the HR staff at outside schools",
         inst=2, usage=1, value="850.00", freq="02", start="02", year="1992", mend="12", yend="1993",
         renew="0", dinst="Participants", dusage="Courses", dvalue="Course fee"),
    dict(id="0003002", name="E-learning licences", long="Monthly licences of the e-learning platform",
         inst=9, usage=1, value="35.00", freq="00", start="01", year="1991", mend="12", yend="1991",
         renew="1", dinst="Users", dusage="Months", dvalue="Licence fee"),
    dict(id="0004001", name="Desks and chairs", long="Replacement of office furniture twice a year",
         inst=4, usage=1, value="420.00", freq="05", start="04", year="1992", mend="12", yend="1994",
         renew="0", dinst="Work places", dusage="Sets", dvalue="Price per set"),
    dict(id="0005001", name="Courier shipments - Sales", long="Parcels sent by the sales team",
         inst=40, usage=1, value="12.50", freq="00", start="01", year="1992", mend="12", yend="1992",
         renew="0", dinst="Parcels", dusage="Times", dvalue="Price per parcel",
         detail=[[28, 30, 34, 32, 30, 31, 22, 20, 33, 35, 38, 40], [10, 9, 11, 12, 10, 9, 6, 5, 10, 11, 12, 14]]),
    dict(id="0005002", name="Courier shipments - Service", long="Spare parts sent to customers",
         inst=60, usage=1, value="12.50", freq="00", start="01", year="1992", mend="12", yend="1992",
         renew="0", dinst="Parcels", dusage="Times", dvalue="Price per parcel",
         detail=[[48, 50, 55, 52, 50, 51, 40, 38, 52, 55, 58, 62], [8, 9, 10, 9, 8, 9, 6, 6, 9, 10, 11, 12]]),
    dict(id="0005003", name="Courier shipments - Maintenance", long="Parts returned to suppliers",
         inst=25, usage=1, value="14.00", freq="00", start="01", year="1992", mend="12", yend="1992",
         renew="0", dinst="Parcels", dusage="Times", dvalue="Price per parcel",
         detail=[[22, 24, 25, 26, 24, 25, 18, 16, 25, 26, 27, 28]]),
    dict(id="0005004", name="Training participants", long="Customers attending paid product training",
         inst=12, usage=1, value="180.00", freq="00", start="01", year="1992", mend="12", yend="1992",
         renew="0", dinst="Participants", dusage="Days", dvalue="Price per participant",
         detail=[[8, 10, 14, 12, 12, 10, 4, 0, 14, 16, 15, 9]]),
    dict(id="0005005", name="Tooling sets", long="Tooling sets bought for the production lines",
         inst=3, usage=1, value="450.00", freq="00", start="01", year="1992", mend="12", yend="1992",
         renew="0", dinst="Sets", dusage="Times", dvalue="Price per set",
         detail=[[2, 3, 4, 3, 3, 4, 2, 1, 4, 4, 3, 3]]),
    dict(id="0006001", name="Sales seminars", long="Sales technique seminars for the sales team",
         inst=5, usage=1, value="600.00", freq="05", start="03", year="1992", mend="12", yend="1993",
         renew="0", dinst="Participants", dusage="Seminars", dvalue="Seminar fee"),
]
SUBJECT_BY_ID = {s["id"]: s for s in SUBJECTS}

# ---------------------------------------------------------------------------------------------
# Vendors and contracts.

VENDORS = [
    # id, name, phone, fax, address 1, address 2, city, state, country, zip, contact, job title, e-mail
    ("000001", "Miscellaneous vendors", " ", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "),
    ("000002", "Landmark Properties Inc.", "555-0142", "555-0143", "200 Harbor Street", "Suite 400",
     "Springfield", "IL", "USA", "62701", "Margaret Quinn", "Leasing manager", "leasing@landmark.example"),
    ("000003", "Precision Machine Services", "555-0178", "555-0179", "14 Industrial Park Road", " ",
     "Rockford", "IL", "USA", "61109", "Daniel Kerr", "Service coordinator", "service@precision.example"),
    ("000004", "Harborview Distributors", "555-0110", " ", "88 Market Square", " ",
     "Peoria", "IL", "USA", "61602", "Lucia Ferreira", "Purchasing director", "purchasing@harborview.example"),
    ("000005", "Fleetline Leasing", "555-0195", "555-0196", "5 Commerce Drive", "Building C",
     "Chicago", "IL", "USA", "60607", "Peter Walsh", "Account manager", "accounts@fleetline.example"),
]

AUDIT_FLAGS = ["Signed by both parties", "Approved by management", "Legal review done",
               "Insurance certificate on file", "Tax forms received"]

CONTRACTS = [
    dict(center="100", account="5210", vendor="000002", number="RL-1990-01", amount="4200.00", share=0,
         shared="N", title="Sales office lease", desc="Lease of the sales office, second floor",
         first="01", cycle="1", starts="199001", expires="199412", cancelled="0", type="E",
         notice=("Y", "180", "Y", "Six months' written notice"), included="01/15/1990 09:30:00",
         updated="12/02/1991 14:05:00", aud="YYYNN", notes=[
             ("19900115093500", "Lease signed for five years; rent fixed until the end of 1994."),
             ("19911202140800", "Landlord confirmed the 1992 rent is unchanged."),
         ]),
    dict(center="300", account="5210", vendor="000002", number="RL-1991-07", amount="5000.00", share=60,
         shared="Y", title="Administration office lease", desc="Lease of the administration floor, shared with HR",
         first="01", cycle="1", starts="199107", expires="199606", cancelled="0", type="E",
         notice=("Y", "180", "Y", "Six months' written notice"), included="06/20/1991 11:00:00",
         updated="06/20/1991 11:00:00", aud="YYYYN", notes=[
             ("19910620111500", "Finance bears 60 % and Human Resources 40 % of the rent."),
         ]),
    dict(center="310", account="5210", vendor="000002", number="RL-1991-07", amount="5000.00", share=40,
         shared="Y", title="Administration office lease", desc="Lease of the administration floor, shared with Finance",
         first="01", cycle="1", starts="199107", expires="199606", cancelled="0", type="E",
         notice=("Y", "180", "Y", "Six months' written notice"), included="06/20/1991 11:05:00",
         updated="06/20/1991 11:05:00", aud="YYYYN", notes=[]),
    dict(center="200", account="5220", vendor="000003", number="PM-0455", amount="3600.00", share=0,
         shared="N", title="Production line maintenance", desc="Quarterly preventive maintenance of the lines",
         first="02", cycle="3", starts="199102", expires="199301", cancelled="0", type="E",
         notice=("Y", "030", "Y", "Thirty days before the end of a quarter"), included="01/28/1991 10:00:00",
         updated="01/28/1991 10:00:00", aud="YYNNN", notes=[]),
    dict(center="210", account="5220", vendor="000003", number="PM-0612", amount="850.00", share=0,
         shared="N", title="Workshop machine service", desc="Monthly service of the workshop machines",
         first="01", cycle="1", starts="199101", expires="199312", cancelled="199209", type="E",
         notice=("Y", "003", "N", "Three months' notice"), included="12/10/1990 15:20:00",
         updated="05/29/1992 16:40:00", aud="YNNNN", notes=[
             ("19920529164500", "Cancelled as of September 1992: the workshop takes over the service."),
         ]),
    dict(center="110", account="4130", vendor="000004", number="SC-1992-003", amount="2750.00", share=0,
         shared="N", title="Service agreement Harborview", desc="Monthly maintenance service sold to Harborview Distributors",
         first="01", cycle="1", starts="199201", expires="199212", cancelled="0", type="R",
         notice=("N", "000", "Y", " "), included="12/18/1991 09:10:00",
         updated="12/18/1991 09:10:00", aud="YYNNY", notes=[]),
    dict(center="200", account="5930", vendor="000005", number="FL-77812", amount="1150.00", share=0,
         shared="N", title="Delivery vans lease", desc="Operating lease of two delivery vans",
         first="01", cycle="1", starts="199007", expires="199306", cancelled="0", type="C",
         notice=("Y", "090", "Y", "Ninety days before expiry"), included="06/25/1990 13:45:00",
         updated="06/25/1990 13:45:00", aud="YYYYY", notes=[]),
    dict(center="310", account="5220", vendor="000001", number="MISC-01", amount="120.00", share=0,
         shared="N", title="Copier maintenance", desc="Monthly copier service, no fixed vendor",
         first="01", cycle="1", starts="199201", expires="199212", cancelled="0", type="E",
         notice=("N", "000", "Y", " "), included="01/06/1992 08:50:00",
         updated="01/06/1992 08:50:00", aud="NNNNN", notes=[]),
]

# Mask definition: on; segment 1 starts at digit 3 (two digits: 5310 -> 5300), segment 2 at
# digit 2 (three digits: 5310 -> 5000).
MASKDEF = [(0, 1, 0, 0, 0), (1, 1, 3, 2, 2), (2, 1, 2, 1, 3)] + [(k, 0, 0, 0, 0) for k in range(3, 9)]


# ---------------------------------------------------------------------------------------------
# Budget computation.

def subject_schedule(s, fy_year=YEAR, fy_begins=1, fy_ends=12):
    """Twelve raw amounts by calendar month (index 0 = January) of one subject."""
    step = int(s["freq"]) + 1
    nxt = int(s["start"])
    if s["renew"] == "1" and s["yend"] < str(fy_year):
        end_key = "%d%02d" % (fy_year, int(s["mend"]))
    else:
        end_key = "%d%02d" % (int(s["yend"]), int(s["mend"]))
    if s["year"] + s["start"] < "%d%02d" % (fy_year, fy_begins):
        for _ in range(12):
            nxt += step
            if nxt > 12:
                nxt -= 12
                if nxt == fy_ends:
                    nxt += step
                break
    out_of_year = s["year"] > str(fy_year)
    if out_of_year:
        step, nxt = 1, fy_begins
    seasonal = s.get("seasonal", {})
    inst, usage, value = Decimal(s["inst"]), Decimal(s["usage"]), Decimal(s["value"])
    year = fy_year
    amounts = [0] * 12
    for k in range(1, 13):
        m = fy_begins + k - 1
        if m > 12:
            m -= 12
        key = "%d%02d" % (year, m)
        if m == nxt:
            if key <= end_key and not out_of_year:
                i = inst * (1 + Decimal(seasonal.get("inst", {}).get(m, 0)) / 100)
                u = usage * (1 + Decimal(seasonal.get("usa", {}).get(m, 0)) / 100)
                v = value * (1 + Decimal(seasonal.get("val", {}).get(m, 0)) / 100)
                amounts[m - 1] += to_raw(u * i * v)
            nxt += step
            if nxt > 12:
                nxt -= 12
                year += 1
    return amounts


def group_schedule(subject_id):
    group = subject_id[:4]
    total = [0] * 12
    if subject_id == "0000000":
        return total
    for s in SUBJECTS:
        if s["id"][:4] == group:
            for i, a in enumerate(subject_schedule(s)):
                total[i] += a
    return total


def instance_totals(subject_id):
    s = SUBJECT_BY_ID.get(subject_id)
    if not s or "detail" not in s:
        return [0] * 12
    return [sum(line[m] for line in s["detail"]) for m in range(12)]


def contract_schedule(ct, fy_year=YEAR):
    """Twelve raw amounts of one contract by the payment projection (fiscal year = calendar year)."""
    out = [0] * 12
    start_key, end_key = "%d01" % fy_year, "%d12" % fy_year
    if ct["expires"] < start_key or ct["starts"] > end_key:
        return out
    share = Decimal(ct["share"]) / 100 if ct["share"] > 0 else Decimal(1)
    amount = Decimal(ct["amount"])
    cycle = int(ct["cycle"])
    nxt = int(ct["first"])
    pay_year = fy_year
    for c in range(1, 13):
        key = "%d%02d" % (fy_year, c)
        if c != nxt:
            continue
        cancelled = ct["cancelled"] != "0" and key >= ct["cancelled"]
        pay_key = "%d%02d" % (pay_year, nxt)
        if not cancelled and ct["starts"] <= pay_key <= ct["expires"]:
            out[c - 1] += to_raw(share * amount)
        nxt += cycle
        if nxt > 12:
            nxt -= 12
            pay_year += 1
    return out


def payroll_months(center):
    pay = [0] * 12
    for line in PAYROLL:
        if line[0] != center:
            continue
        raw = money(line[3])
        salary = raw if line[4] == "M" else round_cents(to_raw(dollars(raw) / 12))
        inc = Decimal(str(line[5]))
        begin, end, start = int(line[8]), int(line[9]), int(line[6])
        paid = False
        for c in range(1, 13):
            if c == begin:
                paid = True
            if paid:
                if inc > 0 and c == start:
                    salary = salary + round_cents(to_raw(dollars(salary) * inc / 100))
                pay[c - 1] += salary
                if c == end:
                    paid = False
    return pay


def vacation_plan(center):
    plan = [0] * 12
    for line in PAYROLL:
        if line[0] == center and line[7] != "00":
            plan[int(line[7]) - 1] += 1
    return plan


def employees(center):
    return sum(1 for line in PAYROLL if line[0] == center)


def history_amount(center, account):
    """Monthly amount of a history rule from the past-years average."""
    years = HISTORY_ACTUALS[(center, account)]
    total = sum(round_cents(to_raw(Decimal(y) / 12)) for y in years)
    n = len(years)
    return to_raw(dollars(total) / n) if total > 0 else total


def compute_budgets():
    """Budget months of every (center, account)."""
    budget = {}
    for center in WORKING:
        salary = payroll_months(center)
        plan = vacation_plan(center)
        staff = employees(center)
        rules = {r.account: r for r in RULES[center]}
        order = sorted(rules.values(), key=lambda r: (r.flag == "B", r.account))
        for r in order:
            f = factor_of(r.constant)
            if r.flag == "H" and r.base.strip():
                years = HISTORY_ACTUALS[(center, r.base)]
                past = sum(round_cents(to_raw(Decimal(y) / 12)) for y in years)
                months = [to_raw(dollars(past) * f)] * 12
            elif r.flag == "H":
                amount = to_raw(dollars(history_amount(center, r.account)) * f)
                months = [amount] * 12
                extra = group_schedule(r.subject)
                months = [a + b for a, b in zip(months, extra)]
            elif r.flag == "S":
                if r.account == SALARY_ACCOUNT:
                    months = list(salary)
                elif r.account in (BONUS1, BONUS2):
                    pct = BONUS[1][2] if r.account == BONUS2 else BONUS[0][2]
                    months = [to_raw(dollars(salary[m]) * Decimal(pct[m]) / 100) for m in range(12)]
                else:
                    share = Decimal(str(r.constant)) / 100 if 0 < r.constant <= 100 else Decimal(0)
                    if r.vacation:
                        months = [to_raw(share * plan[m] * dollars(salary[m]) / staff)
                                  if salary[m] > 0 and staff > 0 else 0 for m in range(12)]
                    else:
                        months = [to_raw(dollars(salary[m]) * share) for m in range(12)]
            elif r.flag == "C":
                months = [0] * 12
                for ct in CONTRACTS:
                    if ct["center"] == center and ct["account"] == r.account:
                        months = [a + b for a, b in zip(months, contract_schedule(ct))]
            elif r.flag == "K":
                months = group_schedule(r.subject)
            elif r.flag == "I":
                k = Decimal(str(r.constant))
                qty = instance_totals(r.subject)
                months = [to_raw(k * qty[m]) for m in range(12)]
            elif r.flag == "B":
                base = budget[(center, r.base)]
                months = [to_raw(dollars(b) * f) for b in base]
            else:
                raise ValueError(r.flag)
            budget[(center, r.account)] = months
    return budget


# ---------------------------------------------------------------------------------------------
# Actuals and vouchers.

def noisy(rng, raw, spread):
    if raw == 0:
        return 0
    return round_cents(int(raw * (1 + rng.uniform(-spread, spread))))


def compute_actuals(budget):
    """Actual amounts of January to March, rounded to cents."""
    rng = random.Random(YEAR)
    actual = {}
    for center in WORKING:
        salary = payroll_months(center)
        overtime = [round_cents(int(salary[m] * rng.uniform(0.0, 0.02))) for m in range(12)]
        paid = [salary[m] + overtime[m] for m in range(12)]
        for r in RULES[center]:
            b = budget[(center, r.account)]
            months = [0] * 12
            for m in range(MONTHS_PROCESSED):
                if r.flag == "S":
                    if r.account == SALARY_ACCOUNT:
                        months[m] = paid[m]
                    elif r.account in (BONUS1, BONUS2):
                        months[m] = round_cents(b[m])
                    elif r.vacation:
                        months[m] = round_cents(b[m])
                    else:
                        share = Decimal(str(r.constant)) / 100
                        months[m] = round_cents(to_raw(dollars(paid[m]) * share))
                elif r.flag == "C":
                    months[m] = round_cents(b[m])
                elif r.account in ("5910", "5920"):
                    # Equipment is bought in lumps, not evenly.
                    months[m] = round_cents(int(b[m] * (0, 2.3, 0.6)[m])) if r.flag == "H" else noisy(rng, b[m], 0.1)
                else:
                    months[m] = noisy(rng, b[m], 0.08)
            actual[(center, r.account)] = months
    return actual


def day_text(rng):
    return "%02d" % rng.randint(2, 28)


def make_vouchers(actual):
    """Voucher lines (month, center, account, raw amount, voucher, day) whose sums are the actuals."""
    rng = random.Random(YEAR + 1)
    lines = []
    seq = {m: 0 for m in range(1, 13)}
    for m in range(1, MONTHS_PROCESSED + 1):
        for center in WORKING:
            for r in RULES[center]:
                total = actual[(center, r.account)][m - 1]
                if total == 0:
                    continue
                if r.flag in ("S", "C") or total < 500 * UNIT:
                    parts = [total]
                else:
                    n = rng.randint(1, 3)
                    cuts = sorted(rng.sample(range(1, 99), n - 1))
                    bounds = [0] + cuts + [100]
                    parts = [round_cents(total * (bounds[i + 1] - bounds[i]) // 100) for i in range(n)]
                    parts[-1] = total - sum(parts[:-1])
                for amount in parts:
                    seq[m] += 1
                    day = "25" if r.flag == "S" else ("01" if r.flag == "C" else day_text(rng))
                    lines.append((m, center, r.account, amount, "%02d%04d" % (m, seq[m]), day, r.mode))
    return lines


# ---------------------------------------------------------------------------------------------
# SQL helpers.

def q(value):
    if value is None:
        return "NULL"
    if isinstance(value, bool):
        return "-1" if value else "0"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, Decimal):
        return str(value)
    return "'" + str(value).replace("'", "''") + "'"


def insert(table, columns, values):
    assert len(columns) == len(values), (table, len(columns), len(values))
    return "INSERT INTO %s (%s) VALUES (%s);" % (table, ", ".join(columns), ", ".join(q(v) for v in values))


def real(x):
    return float(x)


MONTH_BLOCK = [m + "actual" for m in MONTH_NAMES] + [m + "bud" for m in MONTH_NAMES]


# ---------------------------------------------------------------------------------------------
# Company list.

def company_sql():
    out = ["-- Rows of the company list. Generated by db/tools/make_tutorial.py: edit the script",
           "-- and run it again rather than editing this file.", "",
           "-- The tutorial company: 3-digit centers, 4-digit accounts, 6-digit vouchers and vendors, all in US",
           "-- dollars (currency 001); movement dates and voucher dates are written MM/DD/YY (month at",
           "-- position 0, day at position 3)."]
    out.append(insert("company",
                      ["CoNumber", "CoName", "CoCentersize", "CoAccountsize", "CoVouchersize", "CoVendorSize",
                       "CoBudgetCurr", "CoCountryCurr", "CoTransFlag", "CoCurrentFY", "Coavgrate", "Codailyrate",
                       "CoLanguage", "CoDayLoc", "CoDateFormat", "CoLogoFile", "CoUse", "CoMonthLoc",
                       "CoMonthFormat"],
                      [COMPANY, "Tutorial Company", CENTER_SIZE, 4, 6, 6, "001", "001", False, str(YEAR), False,
                       False, "2", 3, "MM/DD/YY", " ", "A", 0, "MM/DD/YY"]))
    out += ["", "-- Its current year 1992 (status A), January to March processed. Salaries from payroll, history",
            "-- from actual amounts averaged over the open year (from January) and the two past years,",
            "-- subjects allowed on history accounts, bonus accounts 5120 and 5130."]
    flags = [m < MONTHS_PROCESSED for m in range(12)]
    cols = ["fyconumber", "fyFiscalyear", "fystatus", "fyallowcontracts", "fyallowsubjects", "fyavgcurrent",
            "fyavglast", "fybasehistory", "fybasemonth", "fybasesalary", "fybegins", "fybonus1acc", "fybonus2acc",
            "fycurrent", "fyends", "fyfilename", "fyhstavgcfy"] + \
           ["Fy%sflag" % m for m in MONTH_NAMES] + \
           ["fyhstavgLfy", "fyhststart", "fyhstyears", "fyimport", "fylastbudget", "fylastupdated",
            "fymanualflag", "fymeritflag", "fymonthsprocessed", "fySalaryAccount"]
    vals = [COMPANY, str(YEAR), "A", False, True, False, False, "0", "01", "0", "01", BONUS1, BONUS2, False, "12",
            "F%s%dA" % (COMPANY, YEAR), True] + flags + \
           [True, "01", 2, True, "1991-12-16 10:30:00", "1991-12-16 10:30:00", False, False, MONTHS_PROCESSED,
            SALARY_ACCOUNT]
    out.append(insert("fiscalyear", cols, vals))
    return out


# ---------------------------------------------------------------------------------------------
# Fiscal-year file.

def fiscal_year_sql(budget, actual, vouchers):
    out = ["-- Rows of the tutorial company's fiscal year 1992 (status A). Generated by",
           "-- db/tools/make_tutorial.py: edit the script and run it again rather than editing this file.",
           "-- Amounts are CURRENCY in ten-thousandths of a dollar (12.34 is 123400)."]

    # Cost centers.
    out += ["", "-- Cost centers: main 000; working 100, 110, 200, 210, 300, 310; summary 800 (100, 110) and",
            "-- 850 (200, 210); virtual 900 (100, 110, 210). Links of zeros mean none."]
    march = {}
    for v in vouchers:
        if v[0] == MONTHS_PROCESSED:
            march[v[1]] = march.get(v[1], 0) + v[3]
    cols = ["costcenterno", "CostCenterName", "CostCenterType", "SumCcenter", "SumCCvirtual", "SumMain",
            "CurrencyId", "employees", "CostCenterAccount", "translation", "avgrate", "dailyrate", "implocalcy",
            "impbudcy", "costcentersalaryacct"] + ["vac" + m for m in MONTH_NAMES] + ["costcentersalarybud"]
    for number, name, kind, sum_link, virt_link in CENTERS:
        if kind == "W":
            vals = [number, name, "W", sum_link, virt_link, MAIN, "001", employees(number), SALARY_ACCOUNT,
                    "N", "N", "Y", march.get(number, 0), march.get(number, 0), 0] + vacation_plan(number) + [0]
        else:
            vals = [number, name, kind, BLANK_LINK, BLANK_LINK, BLANK_LINK, "   ", 0, " ", "N", "N", "N", 0, 0, 0] \
                   + [0] * 12 + [0]
        out.append(insert("costcenter", cols, vals))

    # Budget rules.
    out += ["", "-- Budget rules. CalcFlag H history, S salary, C contracts, K subject group, I instances,",
            "-- B base account; CalcMode E/R/C. VacationLink '1' spreads the share by the vacation plan."]
    cols = ["CcenterNo", "AccNumber", "AccName", "CorporateGroup", "PersonalGroup", "CalcFlag", "CalcMode",
            "VacationLink", "CalcConstant", "BaseAccount", "SubjectId"]
    for center in WORKING:
        for r in RULES[center]:
            out.append(insert("budgetrules", cols,
                              [center, r.account, ACCOUNT_NAMES[r.account], r.corp, r.pers, r.flag, r.mode,
                               "1" if r.vacation else "0", real(r.constant), r.base, r.subject]))

    # Accounts.
    out += ["", "-- Accounts: actual January to March (sums of the vouchers), budget of all twelve months."]
    cols = ["ccenterno", "accnumber", "vendornumber"] + MONTH_BLOCK + \
           ["yeartodateactual", "yeartodatebudget", "budgetcy", "moavgytd", "manualflag"]
    for center in WORKING:
        for r in RULES[center]:
            a = actual[(center, r.account)]
            b = budget[(center, r.account)]
            ytd = sum(a)
            avg = to_raw(dollars(ytd) / MONTHS_PROCESSED)
            out.append(insert("accounts", cols, [center, r.account, "001"] + a + b +
                              [ytd, sum(b[:MONTHS_PROCESSED]), sum(b), avg, False]))

    # Groups.
    out += ["", "-- Corporate and personal groups; 001 to 003 are the built-in groups. Totals are filled by the",
            "-- roll-up."]
    cols = ["GRcorpGroup", "GRCorpAccount", "GRcorpName", "GRcorpClass", "GrCorpPrint", "GrCorpDisplay",
            "GrCorpActYTD", "GrCorpBudYTD"] + ["grcorpa" + m for m in MONTH_NAMES] + ["grcorpb" + m for m in MONTH_NAMES]
    for g, acc, name, cls in CORP_GROUPS:
        out.append(insert("CorpGroup", cols, [g, acc, name, cls, "Y", "Y"] + [0] * 26))
    cols = ["GRpersGroup", "GRpersName", "GRpersClass", "GrpersPrint", "GrpersDisplay", "GrPersActYTD",
            "GrpersBudYTD"] + ["grpersa" + m for m in MONTH_NAMES] + ["grpersb" + m for m in MONTH_NAMES] + \
           ["GRpersAccount"]
    for g, name, cls in PERS_GROUPS:
        out.append(insert("PersonalGroup", cols, [g, name, cls, "Y", "Y"] + [0] * 26 + [" "]))

    # Payroll.
    out += ["", "-- Payroll: one row per employee; salaries in US dollars, increases from the payroll file."]
    cols = ["PayCostCenter", "PayEmployeeID", "PayEmployeeName", "PayLocalSalary", "PayBudgetSalary",
            "PaySalaryType", "PayIncrease", "PayStartMonth", "PayVacationMonth", "payexchangerate",
            "payincreasetype", "paycurrency", "paybeginpay", "payendpay"]
    for p in PAYROLL:
        raw = money(p[3])
        out.append(insert("payroll", cols, [p[0], p[1], p[2], raw, raw, p[4], real(p[5]), p[6], p[7], 1.0, 1,
                                            "001", p[8], p[9]]))

    # Merit and bonus.
    out += ["", "-- Salary review (row m1, percent taking effect per month) and pay weeks (second row)."]
    cols = ["meritfy"] + ["Merit" + m for m in MONTH_NAMES[:-1]] + ["MeritDec"]
    for key, values in MERIT:
        out.append(insert("merit", cols, [key] + [real(v) for v in values]))
    out += ["", "-- Bonus accounts: b1 holiday bonus (June and December), b2 sales commissions (quarterly)."]
    cols = ["Bid", "Bacc"] + ["B" + m for m in MONTH_NAMES]
    for key, acc, values in BONUS:
        out.append(insert("Bonus", cols, [key, acc] + [real(v) for v in values]))

    # Scoreboard.
    out += ["", "-- Scoreboard indicators; 08 to 10 not set up yet (reference 0)."]
    cols = ["BmID", "BMName", "BmVal", "Bmreference", "BmAB", "BmYT", "BmConstant", "BmIndFlag", "BmDirection",
            "BmIndLow", "BmIndAvg", "BmIndHigh", "bmscore", "Bmperc"]
    up = "0-Good is above the objective , Bad is bellow the objective"
    down = "1-Good is bellow the objective, Bad is above the objective"
    score = [
        ("01", "Revenues to date (thousands)", 1000.0, 2, "A", "Y", " ", 0, up, 350.0, 420.0, 480.0),
        ("02", "Expenses to date (thousands)", 1000.0, 1, "A", "Y", " ", 0, down, 260.0, 230.0, 200.0),
        ("03", "Travel budget of the year", 1.0, 3, "B", "T", "5310", 2, down, 110000.0, 95000.0, 80000.0),
        ("04", "Personnel costs to date (thousands)", 1000.0, 4, "A", "Y", "004", 2, down, 300.0, 270.0, 240.0),
        ("05", "Sales center expenses to date (thousands)", 1000.0, 6, "A", "Y", "100", 3, down, 110.0, 95.0, 85.0),
        ("06", "Customer service revenues to date", 1.0, 7, "A", "Y", "110", 0, up, 20000.0, 26000.0, 32000.0),
        ("07", "Production salaries to date", 1.0, 8, "A", "Y", "2005110", 1, down, 80000.0, 72000.0, 66000.0),
    ]
    for row in score:
        out.append(insert("scoreboard", cols, list(row) + [0.0, 0.0]))
    for k in range(8, 11):
        out.append(insert("scoreboard", cols, ["%02d" % k, "Enter the name of an indicator", 0.0, 0, "A", "Y", " ",
                                               0, up, 0.0, 0.0, 0.0, 0.0, 0.0]))

    # Vouchers and staging.
    out += ["", "-- Vouchers of January to March: per month, center and account they add up to the actual.",
            "-- Each is the staged budget side of one movement (sub-account 001, budget type H)."]
    cols = ["Mes", "Ccusto", "Conta", "Desconta", "valor", "Dolares", "Docum", "Dia", "subconta", "bud_type",
            "chave_in", "acc_type"]

    def voucher_values(v):
        m, center, acc, amount, docum, day, mode = v
        # The input key names the movement's debit account: for a revenue the receivable, whose
        # credit side is the staged row.
        debit = COUNTERPART["R"][0] if mode == "R" else acc
        return ["%02d" % m, center, acc, ACCOUNT_NAMES[acc][:40], amount, amount, docum, day, "001", "H",
                center + debit, mode]

    for v in vouchers:
        out.append(insert("voucher", cols, voucher_values(v)))
    out += ["", "-- Staging table as the March import left it."]
    for v in vouchers:
        if v[0] == MONTHS_PROCESSED:
            out.append(insert("FLBDTIN", cols, voucher_values(v)))

    # Subjects.
    out += ["", "-- Subjects (0000000 stands for no subject) with their 32 instance and 32 value detail rows."]
    cols = ["subjectid", "subjectName", "subjectInstances", "subjectvalue", "Sublongdesc", "subFreq", "subStart",
            "subYear", "SubMonthEnd", "SubYearEnd", "subinsdesc", "subusadesc", "subvaldesc", "subcurrentfy",
            "subrevisedfy", "subnextfy", "subreserve1", "subjectusage", "subreserve2", "subreserve3",
            "subreserve4", "subreserve5", "subreserve6", "subRenew"] + \
           ["Sefinst%02d" % m for m in range(1, 13)] + ["Sefusa%02d" % m for m in range(1, 13)] + \
           ["Sefval%02d" % m for m in range(1, 13)] + ["Subcum1", "Subcum2", "Subcum3", "subbudget"]
    for s in SUBJECTS:
        seasonal = s.get("seasonal", {})
        sef = []
        for f in ("inst", "usa", "val"):
            sef += [real(seasonal.get(f, {}).get(m, 0)) for m in range(1, 13)]
        flag = "0" if s["id"] == "0000000" else "1"
        out.append(insert("subject", cols,
                          [s["id"], s["name"], real(s["inst"]), money(s["value"]), s["long"], s["freq"], s["start"],
                           s["year"], s["mend"], s["yend"], s["dinst"], s["dusage"], s["dvalue"], flag, flag, flag,
                           " ", real(s["usage"]), " ", " ", " ", " ", " ", s["renew"]] + sef +
                          ["0", "0", "0", sum(subject_schedule(s))]))
    dcols = ["subjectid"] + ["det%02d" % m for m in range(1, 13)]
    for table in ("instancesdetail", "valuedetail"):
        for s in SUBJECTS:
            if s["id"] == "0000000":
                continue
            lines = s.get("detail", []) if table == "instancesdetail" else []
            rows = [[0] * 12 for _ in range(32)]
            for i, line in enumerate(lines):
                rows[i + 1] = list(line)
            rows[0] = [sum(rows[r][m] for r in range(1, 32)) for m in range(12)]
            for r in range(32):
                out.append(insert(table, dcols, ["%s%02d" % (s["id"], r)] + [real(v) for v in rows[r]]))

    # Wrong-entry rules.
    out += ["", "-- Wrong-entry rules: 1 travel of Finance; 2 days after the 28th; 3 office supplies on vouchers",
            "-- beginning with 99."]
    cols = ["WEDID", "WedCcenter", "WedCcenterR", "WedAccount", "WedAccountR", "WedAmount", "WedAmountR",
            "WedVoucher", "WedVoucherR", "WedVoucherB", "WedDay", "WedDayR"]
    out.append(insert("WEDRules", cols, ["1", "300", "=", "5310", "=", 0, "no", " ", "no", " ", " ", "no"]))
    out.append(insert("WEDRules", cols, ["2", " ", "no", " ", "no", 0, "no", " ", "no", " ", "28", "<"]))
    out.append(insert("WEDRules", cols, ["3", " ", "no", "5330", "=", 0, "no", "99", "=", "1", " ", "no"]))

    # Account notes.
    out += ["", "-- Account notes (center 000: a note on a company-total account)."]
    cols = ["Costcenter", "Account", "vendor", "notedate", "notetexto"]
    out.append(insert("Accnotes", cols, ["100", "5310", "001", "19920218103000",
                                         "Trade fair in Hanover: travel in February above plan."]))
    out.append(insert("Accnotes", cols, ["200", "5220", "001", "19920305141500",
                                         "Quarterly maintenance paid in February under contract PM-0455."]))
    out.append(insert("Accnotes", cols, ["000", "4110", "001", "19920402090000",
                                         "Product sales of the first quarter close to budget."]))
    return out


# ---------------------------------------------------------------------------------------------
# Company database.

def history_rows(budget):
    """History of 1990 and 1991 as the year close writes it: working accounts, then summary,
    virtual, company-wide and mask totals (center zeros for the last two)."""
    rows = {}
    order = []

    def put(center, acc, year, act, bud):
        key = (center, acc, year)
        if key not in rows:
            rows[key] = [0, 0]
            order.append(key)
        rows[key][0] += act
        rows[key][1] += bud

    for yi, year in enumerate(HISTORY_YEARS):
        per_account = {}
        for center in WORKING:
            for r in RULES[center]:
                if (center, r.account) in HISTORY_ACTUALS:
                    act = money(HISTORY_ACTUALS[(center, r.account)][yi])
                    bud = round_cents(int(act * (0.98 if yi == 0 else 0.97)))
                else:
                    total = sum(budget[(center, r.account)])
                    act = round_cents(int(total * (0.96 if yi == 0 else 0.91)))
                    bud = round_cents(int(total * (0.97 if yi == 0 else 0.93)))
                per_account[(center, r.account)] = (act, bud)
        for (center, acc), (act, bud) in per_account.items():
            put(center, acc, year, act, bud)
        for link in (SUMMARY_OF, VIRTUAL_OF):
            for (center, acc), (act, bud) in per_account.items():
                if link[center] != NONE_LINK:
                    put(link[center], acc, year, act, bud)
        for (center, acc), (act, bud) in sorted(per_account.items(), key=lambda kv: kv[0][1]):
            put(MAIN, acc, year, act, bud)
        masks = {}
        for (center, acc), (act, bud) in per_account.items():
            for seq, use, start, size, filler in MASKDEF[1:]:
                if use:
                    key = acc[:start - 1] + "0" * filler
                    a, b = masks.get(key, (0, 0))
                    masks[key] = (a + act, b + bud)
        for key in sorted(masks):
            if (MAIN, key, year) not in rows:
                put(MAIN, key, year, *masks[key])
    return [(k, rows[k]) for k in order]


def company_db_sql(budget):
    out = ["-- Rows of the tutorial company's database. Generated by db/tools/make_tutorial.py: edit the",
           "-- script and run it again rather than editing this file.",
           "-- Amounts are CURRENCY in ten-thousandths of a dollar (12.34 is 123400)."]
    out += ["", "-- Vendors; 000001 is built in and kept by every new company."]
    cols = ["VdID", "vdname", "vdphone", "vdfax", "Vdadd1", "vdadd2", "vdcity", "vdstate", "vdcountry", "vdZip",
            "vdcontact", "vdJobtitle", "vdemail"]
    for v in VENDORS:
        out.append(insert("vendors", cols, list(v)))

    out += ["", "-- Captions of the twelve audit flags."]
    for i in range(12):
        out.append(insert("auditflags", ["AudCo", "Audseq", "Auddesc"],
                          [COMPANY, "%02d" % (i + 1), AUDIT_FLAGS[i] if i < len(AUDIT_FLAGS) else "available"]))

    out += ["", "-- Contracts. Flags are 'Y'/'N'; ctnotice 'Y' counts the notice period in days."]
    cols = ["ctcompany", "ctcostcenter", "ctaccount", "ctvendor", "Ctcontractno", "ctamountContracted",
            "ctamountrevised", "ctCostcentershare", "cttitle", "ctdescription", "ctFirstMoPay", "ctpaymentmode",
            "ctproject", "ctecoindex", "ctduration", "ctdatestarts", "ctdateexpires", "ctdatecancelled",
            "ctrenewflag", "ctshareflag", "ctincurrentfy", "ctinrevisedfy", "ctinnextfy", "ctnotes", "ctsubject",
            "ctnotesCount", "cttype", "ctnoticeflag", "ctnoticeperiod", "ctnotice", "ctnoticeClause",
            "ctcorrectioncycle", "ctcorrectionPerc", "ctCorrectionClause", "ctdatecorrection", "ctdateincluded",
            "ctlastupdate"] + ["ctaud%02d" % i for i in range(1, 13)]
    for ct in CONTRACTS:
        s, e = ct["starts"], ct["expires"]
        duration = (int(e[:4]) * 12 + int(e[4:])) - (int(s[:4]) * 12 + int(s[4:])) + 1
        amount = money(ct["amount"])
        aud = list(ct["aud"]) + ["N"] * (12 - len(ct["aud"]))
        nflag, nperiod, ndays, nclause = ct["notice"]
        out.append(insert("Contracts", cols,
                          [COMPANY, ct["center"], ct["account"], ct["vendor"], ct["number"], amount, amount,
                           real(ct["share"]), ct["title"], ct["desc"], ct["first"], ct["cycle"], " ", "000",
                           str(duration), s, e, ct["cancelled"], "Y", ct["shared"], "Y", "Y", "Y",
                           "Y" if ct["notes"] else "N", "0000000", len(ct["notes"]), ct["type"], nflag, nperiod,
                           ndays, nclause, "12", 100.0, " ", "0", ct["included"], ct["updated"]] + aud))
    out += ["", "-- Contract notes."]
    cols = ["ctcompany", "ctcostcenter", "ctaccount", "ctvendor", "Ctcontractno", "ctdate", "cttexto"]
    for ct in CONTRACTS:
        for stamp, text in ct["notes"]:
            out.append(insert("CTnotes", cols, [COMPANY, ct["center"], ct["account"], ct["vendor"], ct["number"],
                                                stamp, text]))

    out += ["", "-- History of the closed years 1991 and 1990: working accounts, then the summary and virtual",
            "-- totals, the company-wide totals and the mask totals (center 000), as the year close writes them."]
    cols = ["hstcompany", "hstccenterno", "hstaccnumber", "hstvendornumber", "HSTfiscalyear", "hstactual",
            "hstbudget"]
    for (center, acc, year), (act, bud) in history_rows(budget):
        out.append(insert("history", cols, [COMPANY, center, acc, "001", str(year), act, bud]))

    out += ["", "-- Mask definition, nine rows in stored order: row 0 switches mask totals on; segment 1 groups",
            "-- accounts by their first two digits (5310 -> 5300), segment 2 by the first digit (5310 -> 5000)."]
    for row in MASKDEF:
        out.append(insert("maskdef", ["maskseq", "maskuse", "maskstart", "masksize", "maskfiller"], list(row)))
    return out


# ---------------------------------------------------------------------------------------------
# Sample files.

def movement_file(budget):
    """April movements: tab separated, amount in hundredths, dollars with a point."""
    rng = random.Random(YEAR + 4)
    lines = []
    seq = 0

    def add(center, acc, amount_raw, day, voucher=None, mode=None):
        nonlocal seq
        seq += 1
        cents = amount_raw // 100
        r = next(x for x in RULES[center] if x.account == acc)
        mode = mode or r.mode
        if r.flag == "S" and acc == SALARY_ACCOUNT:
            other = SALARY_COUNTERPART
        else:
            other = COUNTERPART[mode]
        if mode == "R":
            debit, ddesc, credit, cdesc = other[0], other[1], acc, ACCOUNT_NAMES[acc]
        else:
            debit, ddesc, credit, cdesc = acc, ACCOUNT_NAMES[acc], other[0], other[1]
        date = "04/%s/92" % day
        fields = [date, center, debit, ddesc, credit, cdesc, voucher or "04%04d" % seq, date,
                  str(cents), "%d.%02d" % (cents // 100, cents % 100), mode]
        lines.append("\t".join(fields))

    salary = {c: payroll_months(c)[3] for c in WORKING}
    for center in WORKING:
        add(center, "5110", salary[center], "24")
        add(center, "5140", round_cents(to_raw(dollars(salary[center]) * Decimal("0.28"))), "24")
    for ct in CONTRACTS:
        sched = contract_schedule(ct)
        if sched[3]:
            add(ct["center"], ct["account"], sched[3], "01")
    picks = [("100", "4110"), ("100", "4110"), ("100", "4120"), ("100", "5310"), ("100", "5320"),
             ("100", "5330"), ("100", "5350"), ("110", "4150"), ("110", "5310"), ("110", "5320"),
             ("110", "5350"), ("200", "5330"), ("200", "5360"), ("200", "5950"), ("210", "5310"),
             ("210", "5350"), ("300", "4170"), ("300", "5320"), ("300", "5330"), ("310", "5320"),
             ("310", "5330"), ("100", "5910")]
    for center, acc in picks:
        b = budget[(center, acc)][3]
        share = 0.5 if (center, acc) == ("100", "4110") else 1.0
        add(center, acc, round_cents(int(b * share * rng.uniform(0.9, 1.1))), day_text(rng))
    # Three movements that the tutorial's wrong-entry rules list.
    add("300", "5310", money("1284.60"), "14")
    add("210", "5330", money("212.35"), "30")
    add("110", "5330", money("96.80"), "09", voucher="990017")
    return lines


def payroll_file():
    lines = []
    for p in PAYROLL:
        salary = p[3] if p[4] == "M" else plain(to_raw(Decimal(p[3]) / 12))
        inc = ("%g" % p[5]) if p[5] else "0"
        fields = [p[0], p[1], p[2], salary, inc, p[6]]
        if p[7] != "00":
            fields.append(p[7])     # no vacation month: the field is left out, which the import stores as "00"
        lines.append("\t".join(fields))
    return lines


def center_list_file():
    return ["120\tMarketing", "220\tQuality Assurance", "320\tInformation Technology", "400\tResearch and Development"]


# ---------------------------------------------------------------------------------------------

def write(path, lines, newline="\n"):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8", newline="") as f:
        f.write(newline.join(lines) + newline)


def check(budget, actual, vouchers):
    sums = {}
    for m, center, acc, amount, *_ in vouchers:
        sums[(center, acc, m)] = sums.get((center, acc, m), 0) + amount
    for (center, acc), months in actual.items():
        for m in range(MONTHS_PROCESSED):
            assert sums.get((center, acc, m + 1), 0) == months[m], (center, acc, m)
    for c in WORKING:
        assert 10 <= len(RULES[c]) <= 20, c
    kinds = {(r.flag, r.mode) for c in WORKING for r in RULES[c]}
    for flag in "HSCKIB":
        for mode in "ERC":
            assert (flag, mode) in kinds, (flag, mode)
    for c in WORKING:
        accounts = {r.account for r in RULES[c]}
        for r in RULES[c]:
            if r.base.strip():
                assert r.base in accounts, (c, r.account)


def main():
    budget = compute_budgets()
    actual = compute_actuals(budget)
    vouchers = make_vouchers(actual)
    check(budget, actual, vouchers)
    write("db/company/data.sql", company_sql())
    write("db/f0011992a/data.sql", fiscal_year_sql(budget, actual, vouchers))
    write("db/dbct001/data.sql", company_db_sql(budget))
    write("db/files/MOV001-199204.txt", movement_file(budget), "\r\n")
    write("db/files/PAY001-1992.txt", payroll_file(), "\r\n")
    write("db/files/F001CC.TXT", center_list_file(), "\r\n")


if __name__ == "__main__":
    main()
