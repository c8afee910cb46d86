-- STATSPACK schema of Oracle 10.1: the STATS$ tables of PERFSTAT with their keys, the lookup rows
-- and the default parameters. Run as PERFSTAT; dependent rows go with their snapshot (ON DELETE CASCADE).
-- 60 tables.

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
  snapshot_exec_time_s NUMBER,
  all_init VARCHAR2(5),
  baseline VARCHAR2(1),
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
  file# NUMBER,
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
  file# NUMBER,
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
  startup_time DATE,
  parallel VARCHAR2(3),
  version VARCHAR2(17),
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
  sql_id VARCHAR2(13),
  sharable_mem NUMBER,
  sorts NUMBER,
  module VARCHAR2(64),
  loaded_versions NUMBER,
  fetches NUMBER,
  executions NUMBER,
  end_of_fetch_count NUMBER,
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
  sql_profile VARCHAR2(64),
  program_id NUMBER,
  program_line# NUMBER,
  exact_matching_signature NUMBER,
  force_matching_signature NUMBER,
  last_active_time DATE,
  application_wait_time NUMBER,
  concurrency_wait_time NUMBER,
  cluster_wait_time NUMBER,
  user_io_wait_time NUMBER,
  plsql_exec_time NUMBER,
  java_exec_time NUMBER,
  sorts_total NUMBER,
  CONSTRAINT stats$sql_summary_pk PRIMARY KEY (snap_id, dbid, instance_number, sql_id, address),
  CONSTRAINT stats$sql_summary_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sqltext (
  hash_value NUMBER NOT NULL,
  text_subset VARCHAR2(31) NOT NULL,
  piece NUMBER NOT NULL,
  sql_id VARCHAR2(13),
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

CREATE TABLE stats$enqueue_statistics (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  eq_type VARCHAR2(2) NOT NULL,
  req_reason VARCHAR2(64) NOT NULL,
  total_req# NUMBER,
  total_wait# NUMBER,
  succ_req# NUMBER,
  failed_req# NUMBER,
  cum_wait_time NUMBER,
  event# NUMBER,
  CONSTRAINT stats$enqueue_statistics_pk PRIMARY KEY (snap_id, dbid, instance_number, eq_type, req_reason),
  CONSTRAINT stats$enqueue_statistics_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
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

CREATE TABLE stats$dlm_misc (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  statistic# NUMBER NOT NULL,
  name VARCHAR2(38),
  value NUMBER,
  CONSTRAINT stats$dlm_misc_pk PRIMARY KEY (snap_id, dbid, instance_number, statistic#),
  CONSTRAINT stats$dlm_misc_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$instance_recovery (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  recovery_estimated_ios NUMBER,
  actual_redo_blks NUMBER,
  target_redo_blks NUMBER,
  log_file_size_redo_blks NUMBER,
  log_chkpt_timeout_redo_blks NUMBER,
  log_chkpt_interval_redo_blks NUMBER,
  fast_start_io_target_redo_blks NUMBER,
  target_mttr NUMBER,
  estimated_mttr NUMBER,
  ckpt_block_writes NUMBER,
  CONSTRAINT stats$instance_recovery_pk PRIMARY KEY (snap_id, dbid, instance_number),
  CONSTRAINT stats$instance_recovery_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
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
  sql_id VARCHAR2(13) NOT NULL,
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
  maxqueryid VARCHAR2(13),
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

CREATE TABLE stats$shared_pool_advice (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  shared_pool_size_for_estimate NUMBER NOT NULL,
  shared_pool_size_factor NUMBER,
  estd_lc_size NUMBER,
  estd_lc_memory_objects NUMBER,
  estd_lc_time_saved NUMBER,
  estd_lc_time_saved_factor NUMBER,
  estd_lc_memory_object_hits NUMBER,
  CONSTRAINT stats$shared_pool_advice_pk PRIMARY KEY (snap_id, dbid, instance_number, shared_pool_size_for_estimate),
  CONSTRAINT stats$shared_pool_advice_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$pga_target_advice (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  pga_target_for_estimate NUMBER NOT NULL,
  pga_target_factor NUMBER,
  advice_status VARCHAR2(3),
  bytes_processed NUMBER,
  estd_extra_bytes_rw NUMBER,
  estd_pga_cache_hit_percentage NUMBER,
  estd_overalloc_count NUMBER,
  CONSTRAINT stats$pga_target_advice_pk PRIMARY KEY (snap_id, dbid, instance_number, pga_target_for_estimate),
  CONSTRAINT stats$pga_target_advice_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sql_workarea_histogram (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  low_optimal_size NUMBER NOT NULL,
  high_optimal_size NUMBER NOT NULL,
  optimal_executions NUMBER,
  onepass_executions NUMBER,
  multipasses_executions NUMBER,
  total_executions NUMBER,
  CONSTRAINT stats$sql_workarea_histogram_p PRIMARY KEY (snap_id, dbid, instance_number, low_optimal_size, high_optimal_size),
  CONSTRAINT stats$sql_workarea_histogra_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$java_pool_advice (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  java_pool_size_for_estimate NUMBER NOT NULL,
  java_pool_size_factor NUMBER,
  estd_lc_size NUMBER,
  estd_lc_memory_objects NUMBER,
  estd_lc_time_saved NUMBER,
  estd_lc_time_saved_factor NUMBER,
  estd_lc_memory_object_hits NUMBER,
  CONSTRAINT stats$java_pool_advice_pk PRIMARY KEY (snap_id, dbid, instance_number, java_pool_size_for_estimate),
  CONSTRAINT stats$java_pool_advice_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$thread (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  thread# NUMBER NOT NULL,
  thread_instance_number NUMBER,
  status VARCHAR2(6),
  open_time DATE,
  current_group# NUMBER,
  sequence# NUMBER,
  CONSTRAINT stats$thread_pk PRIMARY KEY (snap_id, dbid, instance_number, thread#),
  CONSTRAINT stats$thread_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$time_model_statname (
  stat_id NUMBER NOT NULL,
  stat_name VARCHAR2(64) NOT NULL,
  CONSTRAINT stats$time_model_statname_pk PRIMARY KEY (stat_id)
);

CREATE TABLE stats$sys_time_model (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  stat_id NUMBER NOT NULL,
  value NUMBER,
  CONSTRAINT stats$sys_time_model_pk PRIMARY KEY (snap_id, dbid, instance_number, stat_id),
  CONSTRAINT stats$sys_time_model_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$sess_time_model (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  stat_id NUMBER NOT NULL,
  value NUMBER,
  CONSTRAINT stats$sess_time_model_pk PRIMARY KEY (snap_id, dbid, instance_number, stat_id),
  CONSTRAINT stats$sess_time_model_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$osstatname (
  osstat_id NUMBER NOT NULL,
  stat_name VARCHAR2(64) NOT NULL,
  CONSTRAINT stats$osstatname_pk PRIMARY KEY (osstat_id)
);

CREATE TABLE stats$osstat (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  osstat_id NUMBER NOT NULL,
  value NUMBER,
  CONSTRAINT stats$osstat_pk PRIMARY KEY (snap_id, dbid, instance_number, osstat_id),
  CONSTRAINT stats$osstat_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$event_histogram (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  event_id NUMBER NOT NULL,
  wait_time_milli NUMBER NOT NULL,
  wait_count NUMBER,
  CONSTRAINT stats$event_histogram_pk PRIMARY KEY (snap_id, dbid, instance_number, event_id, wait_time_milli),
  CONSTRAINT stats$event_histogram_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$file_histogram (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  file# NUMBER NOT NULL,
  singleblkrdtim_milli NUMBER NOT NULL,
  singleblkrds NUMBER,
  CONSTRAINT stats$file_histogram_pk PRIMARY KEY (snap_id, dbid, instance_number, file#, singleblkrdtim_milli),
  CONSTRAINT stats$file_histogram_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$temp_histogram (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  file# NUMBER NOT NULL,
  singleblkrdtim_milli NUMBER NOT NULL,
  singleblkrds NUMBER,
  CONSTRAINT stats$temp_histogram_pk PRIMARY KEY (snap_id, dbid, instance_number, file#, singleblkrdtim_milli),
  CONSTRAINT stats$temp_histogram_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$cr_block_server (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  cr_requests NUMBER,
  current_requests NUMBER,
  data_requests NUMBER,
  undo_requests NUMBER,
  tx_requests NUMBER,
  current_results NUMBER,
  private_results NUMBER,
  zero_results NUMBER,
  disk_read_results NUMBER,
  fail_results NUMBER,
  fairness_down_converts NUMBER,
  fairness_clears NUMBER,
  free_gc_elements NUMBER,
  flushes NUMBER,
  flushes_queued NUMBER,
  flush_queue_full NUMBER,
  flush_max_time NUMBER,
  light_works NUMBER,
  errors NUMBER,
  CONSTRAINT stats$cr_block_server_pk PRIMARY KEY (snap_id, dbid, instance_number),
  CONSTRAINT stats$cr_block_server_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$current_block_server (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  pin1 NUMBER,
  pin10 NUMBER,
  pin100 NUMBER,
  pin1000 NUMBER,
  pin10000 NUMBER,
  flush1 NUMBER,
  flush10 NUMBER,
  flush100 NUMBER,
  flush1000 NUMBER,
  flush10000 NUMBER,
  write1 NUMBER,
  write10 NUMBER,
  write100 NUMBER,
  write1000 NUMBER,
  write10000 NUMBER,
  CONSTRAINT stats$current_block_server_pk PRIMARY KEY (snap_id, dbid, instance_number),
  CONSTRAINT stats$current_block_server_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$instance_cache_transfer (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  instance NUMBER NOT NULL,
  class VARCHAR2(18) NOT NULL,
  cr_block NUMBER,
  cr_busy NUMBER,
  cr_congested NUMBER,
  current_block NUMBER,
  current_busy NUMBER,
  current_congested NUMBER,
  CONSTRAINT stats$instance_cache_transfer_ PRIMARY KEY (snap_id, dbid, instance_number, instance, class),
  CONSTRAINT stats$instance_cache_transf_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$streams_capture (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  capture_name VARCHAR2(30) NOT NULL,
  startup_time DATE NOT NULL,
  total_messages_captured NUMBER,
  total_messages_enqueued NUMBER,
  elapsed_capture_time NUMBER,
  elapsed_rule_time NUMBER,
  elapsed_enqueue_time NUMBER,
  elapsed_lcr_time NUMBER,
  elapsed_redo_wait_time NUMBER,
  elapsed_pause_time NUMBER,
  CONSTRAINT stats$streams_capture_pk PRIMARY KEY (snap_id, dbid, instance_number, capture_name),
  CONSTRAINT stats$streams_capture_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$streams_apply_sum (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  apply_name VARCHAR2(30) NOT NULL,
  startup_time DATE NOT NULL,
  reader_total_messages_dequeued NUMBER,
  reader_elapsed_dequeue_time NUMBER,
  reader_elapsed_schedule_time NUMBER,
  coord_total_received NUMBER,
  coord_total_applied NUMBER,
  coord_total_wait_deps NUMBER,
  coord_total_wait_commits NUMBER,
  coord_elapsed_schedule_time NUMBER,
  server_total_messages_applied NUMBER,
  server_elapsed_dequeue_time NUMBER,
  server_elapsed_apply_time NUMBER,
  CONSTRAINT stats$streams_apply_sum_pk PRIMARY KEY (snap_id, dbid, instance_number, apply_name),
  CONSTRAINT stats$streams_apply_sum_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$propagation_sender (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  queue_schema VARCHAR2(30) NOT NULL,
  queue_name VARCHAR2(30) NOT NULL,
  dblink VARCHAR2(128) NOT NULL,
  total_msgs NUMBER,
  total_bytes NUMBER,
  elapsed_dequeue_time NUMBER,
  elapsed_pickle_time NUMBER,
  elapsed_propagation_time NUMBER,
  CONSTRAINT stats$propagation_sender_pk PRIMARY KEY (snap_id, dbid, instance_number, queue_schema, queue_name, dblink),
  CONSTRAINT stats$propagation_sender_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$propagation_receiver (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  src_queue_name VARCHAR2(66) NOT NULL,
  src_dbname VARCHAR2(128) NOT NULL,
  dst_queue_schema VARCHAR2(30) NOT NULL,
  dst_queue_name VARCHAR2(30) NOT NULL,
  startup_time DATE NOT NULL,
  elapsed_unpickle_time NUMBER,
  elapsed_rule_time NUMBER,
  elapsed_enqueue_time NUMBER,
  CONSTRAINT stats$propagation_receiver_pk PRIMARY KEY (snap_id, dbid, instance_number, src_queue_name, src_dbname, dst_queue_schema, dst_queue_name),
  CONSTRAINT stats$propagation_receiver_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$buffered_queues (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  queue_schema VARCHAR2(30) NOT NULL,
  queue_name VARCHAR2(30) NOT NULL,
  startup_time DATE NOT NULL,
  num_msgs NUMBER,
  cnum_msgs NUMBER,
  cspill_msgs NUMBER,
  CONSTRAINT stats$buffered_queues_pk PRIMARY KEY (snap_id, dbid, instance_number, queue_schema, queue_name),
  CONSTRAINT stats$buffered_queues_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
);

CREATE TABLE stats$rule_set (
  snap_id NUMBER(6) NOT NULL,
  dbid NUMBER NOT NULL,
  instance_number NUMBER NOT NULL,
  owner VARCHAR2(30) NOT NULL,
  name VARCHAR2(30) NOT NULL,
  startup_time DATE NOT NULL,
  cpu_time NUMBER,
  elapsed_time NUMBER,
  evaluations NUMBER,
  sql_free_evaluations NUMBER,
  sql_executions NUMBER,
  reloads NUMBER,
  CONSTRAINT stats$rule_set_pk PRIMARY KEY (snap_id, dbid, instance_number, owner, name),
  CONSTRAINT stats$rule_set_fk FOREIGN KEY (snap_id, dbid, instance_number) REFERENCES stats$snapshot ON DELETE CASCADE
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
INSERT INTO stats$idle_event (event) VALUES ('ASM background timer');
INSERT INTO stats$idle_event (event) VALUES ('class slave wait');
INSERT INTO stats$idle_event (event) VALUES ('KSV master wait');
INSERT INTO stats$idle_event (event) VALUES ('Streams AQ: qmn coordinator idle wait');
INSERT INTO stats$idle_event (event) VALUES ('Streams AQ: qmn slave idle wait');
INSERT INTO stats$idle_event (event) VALUES ('Streams AQ: waiting for time management or cleanup tasks');
INSERT INTO stats$idle_event (event) VALUES ('DIAG idle wait');
INSERT INTO stats$idle_event (event) VALUES ('gcs remote message');
INSERT INTO stats$idle_event (event) VALUES ('ges remote message');

COMMIT;
