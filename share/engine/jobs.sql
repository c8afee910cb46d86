-- The job queue of dbms_job: one row per job, and the views Oracle shows it through. Run as SYS.
CREATE TABLE job$ (
  job NUMBER NOT NULL,
  lowner VARCHAR2(30) NOT NULL,
  powner VARCHAR2(30) NOT NULL,
  cowner VARCHAR2(30) NOT NULL,
  last_date DATE,
  this_date DATE,
  next_date DATE NOT NULL,
  total NUMBER DEFAULT 0,
  interval# VARCHAR2(200) NOT NULL,
  failures NUMBER,
  flag NUMBER DEFAULT 0,
  what VARCHAR2(4000),
  nlsenv VARCHAR2(4000),
  env RAW(32),
  field1 NUMBER DEFAULT 0,
  CONSTRAINT job$_pk PRIMARY KEY (job)
);
CREATE SEQUENCE jobseq START WITH 1 INCREMENT BY 1 NOCACHE;
CREATE VIEW dba_jobs AS
  SELECT job, lowner log_user, powner priv_user, cowner schema_user, last_date,
         TO_CHAR(last_date, 'HH24:MI:SS') last_sec, this_date, TO_CHAR(this_date, 'HH24:MI:SS') this_sec,
         next_date, TO_CHAR(next_date, 'HH24:MI:SS') next_sec, total total_time,
         DECODE(MOD(flag, 2), 1, 'Y', 'N') broken, interval# interval, failures, what, nlsenv nls_env,
         env misc_env, field1 instance
  FROM job$;
CREATE VIEW user_jobs AS
  SELECT job, lowner log_user, powner priv_user, cowner schema_user, last_date,
         TO_CHAR(last_date, 'HH24:MI:SS') last_sec, this_date, TO_CHAR(this_date, 'HH24:MI:SS') this_sec,
         next_date, TO_CHAR(next_date, 'HH24:MI:SS') next_sec, total total_time,
         DECODE(MOD(flag, 2), 1, 'Y', 'N') broken, interval# interval, failures, what, nlsenv nls_env,
         env misc_env, field1 instance
  FROM job$ WHERE powner = USER;
CREATE PUBLIC SYNONYM dba_jobs FOR sys.dba_jobs;
CREATE PUBLIC SYNONYM user_jobs FOR sys.user_jobs;
GRANT SELECT ON user_jobs TO PUBLIC;
GRANT SELECT ON dba_jobs TO SELECT_CATALOG_ROLE;
