--| The statements executed most often in the interval (top 25): executions, rows processed in all and per
--| execution, and CPU and elapsed seconds per execution. A cheap statement run very often can cost more
--| than one slow query; few rows per execution suggests row-by-row processing that array operations or
--| a set-based rewrite would reduce.
select *
  from (select s.sql_id,
               s.executions "Executions",
               s.rows_processed "Rows Processed",
               decode(s.executions, 0, 0, s.rows_processed / s.executions) "Rows per Exec",
               decode(s.executions, 0, 0, s.cpu / s.executions / 1000000) "CPU Time / Exec (s)",
               decode(s.executions, 0, 0, s.elapsed / s.executions / 1000000) "Elapsed Time / Exec (s)",
               'Module: ' || s.module "SQL Module",
               nvl(dbms_lob.substr(t.sql_text, 4000, 1), 'SQL Text Not Available') "SQL Statement"
          from (select sql_id,
                       sum(executions_delta) executions,
                       sum(rows_processed_delta) rows_processed,
                       sum(cpu_time_delta) cpu,
                       sum(elapsed_time_delta) elapsed,
                       max(module) module
                  from dba_hist_sqlstat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by sql_id) s,
               dba_hist_sqltext t
         where s.executions > 0
           and t.dbid (+) = :pDbId
           and t.sql_id (+) = s.sql_id
         order by s.executions desc, s.sql_id)
 where rownum <= 25
