-- STATSPACK schema of Oracle 9.2.0: the STATS$ tables of PERFSTAT with their keys, the lookup rows
-- and the default parameters. Run as PERFSTAT; dependent rows go with their snapshot (ON DELETE CASCADE).
-- 36 tables.

CREATE SEQUENCE stats$snapshot_id START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE stats$database_instance (
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  db_name VARCHAR2(9) NOT NULL,
  instance_name VARCHAR2(16) NOT NULL,
  host_name VARCHAR2(64),
  version VARCHAR2(17),
  startup_time DATE NOT NULL,
  parallel VARCHAR2(3),
  CONSTRAINT stats$database_instance_pk PRIMARY KEY (dbid, instance_number, startup_time)
);

CREATE TABLE stats$level_description (
  snap_level NUMBER NOT NULL,
  description VARCHAR2(300),
  CONSTRAINT stats$level_description_pk PRIMARY KEY (snap_level)
);

CREATE TABLE stats$snapshot (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  snap_time DATE NOT NULL,
  startup_time DATE NOT NULL,
  session_id NUMBER NOT NULL,
  serial# NUMBER,
  snap_level NUMBER,
  ucomment VARCHAR2(160),
  executions_th NUMBER,
  parse_calls_th NUMBER,
  disk_reads_th NUMBER,
  buffer_gets_th NUMBER,
  sharable_mem_th NUMBER,
  version_count_th NUMBER,
  seg_phy_reads_th NUMBER,
  seg_log_reads_th NUMBER,
  seg_buff_busy_th NUMBER,
  seg_rowlock_w_th NUMBER,
  seg_itl_waits_th NUMBER,
  seg_cr_bks_rc_th NUMBER,
  seg_cu_bks_rc_th NUMBER,
  seg_cr_bks_sd_th NUMBER,
  seg_cu_bks_sd_th NUMBER,
  CONSTRAINT stats$snapshot_pk PRIMARY KEY (snap_id, dbid, instance_number),
  CONSTRAINT stats$snapshot_base_fk FOREIGN KEY (dbid, instance_number, startup_time) REFERENCES stats$database_instance ON DELETE CASCADE
);

CREATE TABLE stats$statspack_parameter (
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  session_id NUMBER NOT NULL,
  snap_level NUMBER NOT NULL,
  num_sql NUMBER NOT NULL,
  executions_th NUMBER NOT NULL,
  parse_calls_th NUMBER NOT NULL,
  disk_reads_th NUMBER NOT NULL,
  buffer_gets_th NUMBER NOT NULL,
  sharable_mem_th NUMBER NOT NULL,
  version_count_th NUMBER NOT NULL,
  pin_statspack VARCHAR2(10) NOT NULL,
  all_init VARCHAR2(5) NOT NULL,
  last_modified DATE,
  seg_phy_reads_th NUMBER NOT NULL,
  seg_log_reads_th NUMBER NOT NULL,
  seg_buff_busy_th NUMBER NOT NULL,
  seg_rowlock_w_th NUMBER NOT NULL,
  seg_itl_waits_th NUMBER NOT NULL,
  seg_cr_bks_rc_th NUMBER NOT NULL,
  seg_cu_bks_rc_th NUMBER NOT NULL,
  seg_cr_bks_sd_th NUMBER NOT NULL,
  seg_cu_bks_sd_th NUMBER NOT NULL,
  ucomment VARCHAR2(160),
  job NUMBER,
  CONSTRAINT stats$statspack_parameter_pk PRIMARY KEY (dbid, instance_number)
);

CREATE TABLE stats$idle_event (
  event VARCHAR2(64) NOT NULL,
  CONSTRAINT stats$idle_event_pk PRIMARY KEY (event)
);

CREATE TABLE stats$filestatxs (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  tsname VARCHAR2(30) NOT NULL,
  filename VARCHAR2(257) NOT NULL,
  phyrds NUMBER,
  phywrts NUMBER,
  singleblkrds NUMBER,
  readtim NUMBER,
  writetim NUMBER,
  singleblkrdtim NUMBER,
  phyblkrd NUMBER,
  phyblkwrt NUMBER,
  wait_count NUMBER,
  time NUMBER,
  CONSTRAINT stats$filestatxs_pk PRIMARY KEY (snap_id, dbid, instance_number, tsname, filename),
  CONSTRAINT stats$filestatxs_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$tempstatxs (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  tsname VARCHAR2(30) NOT NULL,
  filename VARCHAR2(257) NOT NULL,
  phyrds NUMBER,
  phywrts NUMBER,
  singleblkrds NUMBER,
  readtim NUMBER,
  writetim NUMBER,
  singleblkrdtim NUMBER,
  phyblkrd NUMBER,
  phyblkwrt NUMBER,
  wait_count NUMBER,
  time NUMBER,
  CONSTRAINT stats$tempstatxs_pk PRIMARY KEY (snap_id, dbid, instance_number, tsname, filename),
  CONSTRAINT stats$tempstatxs_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$latch (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  latch# NUMBER NOT NULL,
  level# NUMBER,
  gets NUMBER,
  misses NUMBER,
  sleeps NUMBER,
  immediate_gets NUMBER,
  immediate_misses NUMBER,
  spin_gets NUMBER,
  sleep1 NUMBER,
  sleep2 NUMBER,
  sleep3 NUMBER,
  sleep4 NUMBER,
  wait_time NUMBER,
  CONSTRAINT stats$latch_pk PRIMARY KEY (snap_id, dbid, instance_number, name),
  CONSTRAINT stats$latch_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$latch_children (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  latch# NUMBER NOT NULL,
  child# NUMBER NOT NULL,
  gets NUMBER,
  misses NUMBER,
  sleeps NUMBER,
  immediate_gets NUMBER,
  immediate_misses NUMBER,
  spin_gets NUMBER,
  sleep1 NUMBER,
  sleep2 NUMBER,
  sleep3 NUMBER,
  sleep4 NUMBER,
  wait_time NUMBER,
  CONSTRAINT stats$latch_children_pk PRIMARY KEY (snap_id, dbid, instance_number, latch#, child#),
  CONSTRAINT stats$latch_children_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$latch_parent (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  latch# NUMBER NOT NULL,
  level# NUMBER NOT NULL,
  gets NUMBER,
  misses NUMBER,
  sleeps NUMBER,
  immediate_gets NUMBER,
  immediate_misses NUMBER,
  spin_gets NUMBER,
  sleep1 NUMBER,
  sleep2 NUMBER,
  sleep3 NUMBER,
  sleep4 NUMBER,
  wait_time NUMBER,
  CONSTRAINT stats$latch_parent_pk PRIMARY KEY (snap_id, dbid, instance_number, latch#),
  CONSTRAINT stats$latch_parent_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$latch_misses_summary (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  parent_name VARCHAR2(50) NOT NULL,
  where_in_code VARCHAR2(64) NOT NULL,
  nwfail_count NUMBER,
  sleep_count NUMBER,
  wtr_slp_count NUMBER,
  CONSTRAINT stats$latch_misses_summary_pk PRIMARY KEY (snap_id, dbid, instance_number, parent_name, where_in_code),
  CONSTRAINT stats$latch_misses_summary_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$librarycache (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  namespace VARCHAR2(15) NOT NULL,
  gets NUMBER,
  gethits NUMBER,
  pins NUMBER,
  pinhits NUMBER,
  reloads NUMBER,
  invalidations NUMBER,
  dlm_lock_requests NUMBER,
  dlm_pin_requests NUMBER,
  dlm_pin_releases NUMBER,
  dlm_invalidation_requests NUMBER,
  dlm_invalidations NUMBER,
  CONSTRAINT stats$librarycache_pk PRIMARY KEY (snap_id, dbid, instance_number, namespace),
  CONSTRAINT stats$librarycache_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$buffer_pool_statistics (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  id NUMBER NOT NULL,
  name VARCHAR2(20),
  block_size NUMBER,
  set_msize NUMBER,
  cnum_repl NUMBER,
  cnum_write NUMBER,
  cnum_set NUMBER,
  buf_got NUMBER,
  sum_write NUMBER,
  sum_scan NUMBER,
  free_buffer_wait NUMBER,
  write_complete_wait NUMBER,
  buffer_busy_wait NUMBER,
  free_buffer_inspected NUMBER,
  dirty_buffers_inspected NUMBER,
  db_block_change NUMBER,
  db_block_gets NUMBER,
  consistent_gets NUMBER,
  physical_reads NUMBER,
  physical_writes NUMBER,
  CONSTRAINT stats$buffer_pool_statistics_p PRIMARY KEY (snap_id, dbid, instance_number, id),
  CONSTRAINT stats$buffer_pool_statistic_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$rollstat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  usn NUMBER NOT NULL,
  extents NUMBER,
  rssize NUMBER,
  writes NUMBER,
  xacts NUMBER,
  gets NUMBER,
  waits NUMBER,
  optsize NUMBER,
  hwmsize NUMBER,
  shrinks NUMBER,
  wraps NUMBER,
  extends NUMBER,
  aveshrink NUMBER,
  aveactive NUMBER,
  CONSTRAINT stats$rollstat_pk PRIMARY KEY (snap_id, dbid, instance_number, usn),
  CONSTRAINT stats$rollstat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$rowcache_summary (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  parameter VARCHAR2(32) NOT NULL,
  total_usage NUMBER,
  usage NUMBER,
  gets NUMBER,
  getmisses NUMBER,
  scans NUMBER,
  scanmisses NUMBER,
  scancompletes NUMBER,
  modifications NUMBER,
  flushes NUMBER,
  dlm_requests NUMBER,
  dlm_conflicts NUMBER,
  dlm_releases NUMBER,
  CONSTRAINT stats$rowcache_summary_pk PRIMARY KEY (snap_id, dbid, instance_number, parameter),
  CONSTRAINT stats$rowcache_summary_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sga (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  value NUMBER NOT NULL,
  CONSTRAINT stats$sga_pk PRIMARY KEY (snap_id, dbid, instance_number, name),
  CONSTRAINT stats$sga_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sgastat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  pool VARCHAR2(11),
  bytes NUMBER,
  CONSTRAINT stats$sgastat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);
CREATE UNIQUE INDEX stats$sgastat_u ON stats$sgastat (snap_id, dbid, instance_number, name, pool);

CREATE TABLE stats$parameter (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  value VARCHAR2(512),
  isdefault VARCHAR2(9),
  ismodified VARCHAR2(10),
  CONSTRAINT stats$parameter_pk PRIMARY KEY (snap_id, dbid, instance_number, name),
  CONSTRAINT stats$parameter_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sql_summary (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  text_subset VARCHAR2(31) NOT NULL,
  sql_text VARCHAR2(1000),
  sharable_mem NUMBER,
  sorts NUMBER,
  module VARCHAR2(64),
  loaded_versions NUMBER,
  executions NUMBER,
  loads NUMBER,
  invalidations NUMBER,
  parse_calls NUMBER,
  disk_reads NUMBER,
  buffer_gets NUMBER,
  rows_processed NUMBER,
  command_type NUMBER,
  address RAW(8) NOT NULL,
  hash_value NUMBER NOT NULL,
  version_count NUMBER,
  cpu_time NUMBER,
  elapsed_time NUMBER,
  outline_sid NUMBER,
  outline_category VARCHAR2(64),
  child_latch NUMBER,
  CONSTRAINT stats$sql_summary_pk PRIMARY KEY (snap_id, dbid, instance_number, hash_value, text_subset),
  CONSTRAINT stats$sql_summary_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sqltext (
  hash_value NUMBER NOT NULL,
  text_subset VARCHAR2(31) NOT NULL,
  piece NUMBER NOT NULL,
  sql_text VARCHAR2(64),
  address RAW(8),
  command_type NUMBER,
  last_snap_id NUMBER,
  CONSTRAINT stats$sqltext_pk PRIMARY KEY (hash_value, text_subset, piece)
);

CREATE TABLE stats$resource_limit (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  resource_name VARCHAR2(30) NOT NULL,
  current_utilization NUMBER,
  max_utilization NUMBER,
  initial_allocation VARCHAR2(10),
  limit_value VARCHAR2(10),
  CONSTRAINT stats$resource_limit_pk PRIMARY KEY (snap_id, dbid, instance_number, resource_name),
  CONSTRAINT stats$resource_limit_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sysstat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  statistic# NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  value NUMBER,
  CONSTRAINT stats$sysstat_pk PRIMARY KEY (snap_id, dbid, instance_number, name),
  CONSTRAINT stats$sysstat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sesstat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  statistic# NUMBER NOT NULL,
  value NUMBER,
  CONSTRAINT stats$sesstat_pk PRIMARY KEY (snap_id, dbid, instance_number, statistic#),
  CONSTRAINT stats$sesstat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$waitstat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  class VARCHAR2(18),
  wait_count NUMBER,
  time NUMBER,
  CONSTRAINT stats$waitstat_pk PRIMARY KEY (snap_id, dbid, instance_number, class),
  CONSTRAINT stats$waitstat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$enqueue_stat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  eq_type VARCHAR2(2) NOT NULL,
  total_req# NUMBER,
  total_wait# NUMBER,
  succ_req# NUMBER,
  failed_req# NUMBER,
  cum_wait_time NUMBER,
  CONSTRAINT stats$enqueue_stat_pk PRIMARY KEY (snap_id, dbid, instance_number, eq_type),
  CONSTRAINT stats$enqueue_stat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$system_event (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  event VARCHAR2(64) NOT NULL,
  total_waits NUMBER,
  total_timeouts NUMBER,
  time_waited_micro NUMBER,
  CONSTRAINT stats$system_event_pk PRIMARY KEY (snap_id, dbid, instance_number, event),
  CONSTRAINT stats$system_event_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$session_event (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  event VARCHAR2(64) NOT NULL,
  total_waits NUMBER,
  total_timeouts NUMBER,
  time_waited_micro NUMBER,
  max_wait NUMBER,
  CONSTRAINT stats$session_event_pk PRIMARY KEY (snap_id, dbid, instance_number, event),
  CONSTRAINT stats$session_event_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$bg_event_summary (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  event VARCHAR2(64) NOT NULL,
  total_waits NUMBER,
  total_timeouts NUMBER,
  time_waited_micro NUMBER,
  CONSTRAINT stats$bg_event_summary_pk PRIMARY KEY (snap_id, dbid, instance_number, event),
  CONSTRAINT stats$bg_event_summary_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sql_plan (
  plan_hash_value NUMBER NOT NULL,
  id NUMBER NOT NULL,
  operation VARCHAR2(30),
  options VARCHAR2(30),
  object_node VARCHAR2(40),
  object# NUMBER,
  object_owner VARCHAR2(30),
  object_name VARCHAR2(30),
  optimizer VARCHAR2(20),
  parent_id NUMBER,
  depth NUMBER,
  position NUMBER,
  cost NUMBER,
  cardinality NUMBER,
  bytes NUMBER,
  other_tag VARCHAR2(35),
  partition_start VARCHAR2(5),
  partition_stop VARCHAR2(5),
  partition_id NUMBER,
  other VARCHAR2(4000),
  distribution VARCHAR2(20),
  cpu_cost NUMBER,
  io_cost NUMBER,
  temp_space NUMBER,
  access_predicates VARCHAR2(4000),
  filter_predicates VARCHAR2(4000),
  snap_id NUMBER,
  search_columns NUMBER,
  CONSTRAINT stats$sql_plan_pk PRIMARY KEY (plan_hash_value, id)
);

CREATE TABLE stats$sql_plan_usage (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  hash_value NUMBER NOT NULL,
  text_subset VARCHAR2(31) NOT NULL,
  plan_hash_value NUMBER NOT NULL,
  cost NUMBER,
  address RAW(8),
  optimizer VARCHAR2(20),
  last_active_time DATE,
  CONSTRAINT stats$sql_plan_usage_pk PRIMARY KEY (snap_id, dbid, instance_number, hash_value, text_subset, plan_hash_value),
  CONSTRAINT stats$sql_plan_usage_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sql_statistics (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  total_sql NUMBER NOT NULL,
  total_sql_mem NUMBER NOT NULL,
  single_use_sql NUMBER NOT NULL,
  single_use_sql_mem NUMBER NOT NULL,
  CONSTRAINT stats$sql_statistics_pk PRIMARY KEY (snap_id, dbid, instance_number),
  CONSTRAINT stats$sql_statistics_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$db_cache_advice (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  id NUMBER NOT NULL,
  name VARCHAR2(20) NOT NULL,
  block_size NUMBER NOT NULL,
  buffers_for_estimate NUMBER NOT NULL,
  advice_status VARCHAR2(3),
  size_for_estimate NUMBER,
  size_factor NUMBER,
  estd_physical_read_factor NUMBER,
  estd_physical_reads NUMBER,
  CONSTRAINT stats$db_cache_advice_pk PRIMARY KEY (snap_id, dbid, instance_number, id, buffers_for_estimate),
  CONSTRAINT stats$db_cache_advice_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$pgastat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  name VARCHAR2(64) NOT NULL,
  value NUMBER,
  CONSTRAINT stats$pgastat_pk PRIMARY KEY (snap_id, dbid, instance_number, name),
  CONSTRAINT stats$pgastat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$undostat (
  begin_time DATE NOT NULL,
  end_time DATE NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  snap_id NUMBER(6) NOT NULL,
  undotsn NUMBER NOT NULL,
  undoblks NUMBER,
  txncount NUMBER,
  maxquerylen NUMBER,
  maxconcurrency NUMBER,
  unxpstealcnt NUMBER,
  unxpblkrelcnt NUMBER,
  unxpblkreucnt NUMBER,
  expstealcnt NUMBER,
  expblkrelcnt NUMBER,
  expblkreucnt NUMBER,
  ssolderrcnt NUMBER,
  nospaceerrcnt NUMBER,
  CONSTRAINT stats$undostat_pk PRIMARY KEY (begin_time, end_time, dbid, instance_number)
);

CREATE TABLE stats$seg_stat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  ts# NUMBER NOT NULL,
  obj# NUMBER NOT NULL,
  dataobj# NUMBER NOT NULL,
  logical_reads NUMBER,
  buffer_busy_waits NUMBER,
  db_block_changes NUMBER,
  physical_reads NUMBER,
  physical_writes NUMBER,
  direct_physical_reads NUMBER,
  direct_physical_writes NUMBER,
  global_cache_cr_blocks_served NUMBER,
  global_cache_cu_blocks_served NUMBER,
  itl_waits NUMBER,
  row_lock_waits NUMBER,
  CONSTRAINT stats$seg_stat_pk PRIMARY KEY (snap_id, dbid, instance_number, dataobj#, obj#),
  CONSTRAINT stats$seg_stat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$seg_stat_obj (
  ts# NUMBER NOT NULL,
  obj# NUMBER NOT NULL,
  dataobj# NUMBER NOT NULL,
  dbid NUMBER NOT NULL,
  owner VARCHAR2(30) NOT NULL,
  object_name VARCHAR2(30) NOT NULL,
  subobject_name VARCHAR2(30),
  object_type VARCHAR2(18),
  tablespace_name VARCHAR2(30) NOT NULL,
  CONSTRAINT stats$seg_stat_obj_pk PRIMARY KEY (dataobj#, obj#, dbid)
);

INSERT INTO stats$level_description (snap_level, description) VALUES (0, 'This level captures general statistics, including rollback segment, row cache, SGA, system events, background events, session events, system statistics, wait statistics, lock statistics, and Latch information');
INSERT INTO stats$level_description (snap_level, description) VALUES (5, 'This level includes capturing high resource usage SQL Statements, along with all data captured by lower levels');
INSERT INTO stats$level_description (snap_level, description) VALUES (6, 'This level includes capturing SQL plan and SQL plan usage information for high resource usage SQL Statements, along with all data captured by lower levels');
INSERT INTO stats$level_description (snap_level, description) VALUES (7, 'This level captures segment level statistics, including logical and physical reads, row lock, itl and buffer busy waits, along with all data captured by lower levels');
INSERT INTO stats$level_description (snap_level, description) VALUES (10, 'This level includes capturing Child Latch statistics, along with all data captured by lower levels');

INSERT INTO stats$idle_event (event) VALUES ('dispatcher timer');
INSERT INTO stats$idle_event (event) VALUES ('lock manager wait for remote message');
INSERT INTO stats$idle_event (event) VALUES ('pipe get');
INSERT INTO stats$idle_event (event) VALUES ('pmon timer');
INSERT INTO stats$idle_event (event) VALUES ('PX Idle Wait');
INSERT INTO stats$idle_event (event) VALUES ('PX Deq Credit: need buffer');
INSERT INTO stats$idle_event (event) VALUES ('PX Deq Credit: send blkd');
INSERT INTO stats$idle_event (event) VALUES ('rdbms ipc message');
INSERT INTO stats$idle_event (event) VALUES ('smon timer');
INSERT INTO stats$idle_event (event) VALUES ('SQL*Net message from client');
INSERT INTO stats$idle_event (event) VALUES ('SQL*Net message from dblink');
INSERT INTO stats$idle_event (event) VALUES ('virtual circuit status');
INSERT INTO stats$idle_event (event) VALUES ('wakeup time manager');
INSERT INTO stats$idle_event (event) VALUES ('jobq slave wait');
INSERT INTO stats$idle_event (event) VALUES ('Queue Monitor Wait');
INSERT INTO stats$idle_event (event) VALUES ('Queue Monitor Slave Wait');
INSERT INTO stats$idle_event (event) VALUES ('Null event');

COMMIT;
