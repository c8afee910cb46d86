--| The statements that read the most blocks from disk in the interval (top 25): physical reads,
--| executions, reads per execution and the share of all physical reads of the instance, with their CPU
--| and elapsed seconds. These statements drive the I/O load; look for full scans of large tables or a
--| buffer cache too small for the working set.
select *
  from (select s.sql_id,
               s.disk_reads "Physical Reads",
               s.executions "Executions",
               decode(s.executions, 0, 0, s.disk_reads / s.executions) "Reads per Exec",
               decode(d.total_reads, 0, 0, 100 * s.disk_reads / d.total_reads) "Percent of Total Reads",
               s.cpu / 1000000 "CPU Time (s)",
               s.elapsed / 1000000 "Elapsed Time (s)",
               'Module: ' || s.module "SQL Module",
               nvl(dbms_lob.substr(t.sql_text, 4000, 1), 'SQL Text Not Available') "SQL Statement"
          from (select sql_id,
                       sum(disk_reads_delta) disk_reads,
                       sum(executions_delta) executions,
                       sum(cpu_time_delta) cpu,
                       sum(elapsed_time_delta) elapsed,
                       max(module) module
                  from dba_hist_sqlstat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by sql_id) s,
               dba_hist_sqltext t,
               (select {pkg}.getPhyr(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total_reads from dual) d
         where s.disk_reads > 0
           and t.dbid (+) = :pDbId
           and t.sql_id (+) = s.sql_id
         order by s.disk_reads desc, s.sql_id)
 where rownum <= 25
